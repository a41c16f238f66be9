/*
 * Checks the mappings between world, viewport and screen space of a Camera, and how the main
 * camera is chosen. A parameterised test sends points out and back through several cameras, while
 * the other tests pin down absolute values, so that two mappings wrong in opposite ways cannot
 * pass together. Cameras are created after a World, whose screen size gives them their pixel size
 * and aspect.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure names the axis that is off. Callers pass a wider
// tolerance for pixel coordinates, whose larger values carry larger float errors.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraCase {
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    int screenW, screenH;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, WorldViewportScreenAndBack) {
    const CameraCase c = GetParam();
    // GameObject::Create takes no world, so the World has to exist before the camera object is
    // made.
    World world({.screenWidth = c.screenW, .screenHeight = c.screenH});
    auto* object = GameObject::Create("Cam");
    object->transform().SetPosition(c.position);
    object->transform().SetEulerAngles(c.euler);
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    // The loop variable hides the World of the same name. For the case with a camera at the
    // origin, the point (0, 0, 0) has depth 0, where a plain perspective divide would give no
    // finite result, yet it must still come back unchanged.
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(1.5f, -2, 7), Vector3(-3, 4, 20)}) {
        const Vector3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        EXPECT_NEAR(screen.x, viewport.x * c.screenW, 1e-2f);
        EXPECT_NEAR(screen.y, viewport.y * c.screenH, 1e-2f);
    }
    // The opposite direction starts from pixels. The depths are above 0 because at depth 0 a
    // perspective camera maps every pixel to its own position, and the pixel could not be
    // recovered.
    for (Vector3 screen : {Vector3(0, 0, 5), Vector3(c.screenW * 0.3f, c.screenH * 0.9f, 2.2f)})
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 2e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{false, {0, 6, -10}, {28, 0, 0}, 1080, 1920},
                                           CameraCase{false, {3, 1, 2}, {-10, 35, 5}, 540, 960},
                                           CameraCase{false, {0, 0, 0}, {0, 0, 0}, 1920, 1080},
                                           CameraCase{true, {0, 10, 0}, {90, 0, 0}, 800, 600}),
                         [](const auto& info) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // so the projection and screen size are joined into names such as
                             // perspective1080x1920. A new case with the same projection and
                             // screen size would clash.
                             const CameraCase& c = info.param;
                             return std::string(c.orthographic ? "orthographic" : "perspective") +
                                    std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
                         });

TEST(Camera, AViewportRectPlacesItsViewAndSetsItsAspect) {
    World world({.screenWidth = 1000, .screenHeight = 2000});
    auto* camera = GameObject::Create("Preview")->AddComponent<Camera>();
    // On the 1000 x 2000 screen this rect starts at pixel (500, 500) and spans 0.4 * 1000 = 400 by
    // 0.2 * 2000 = 400 pixels. Its far corner is therefore (900, 900), its centre (700, 700) and
    // its aspect 1.
    camera->rect = {0.5f, 0.25f, 0.4f, 0.2f};
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_EQ(camera->pixelHeight(), 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 3}), {500, 500, 3});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 3}), {900, 900, 3});
    ExpectNear(camera->ScreenToViewportPoint({700, 700, 3}), {0.5f, 0.5f, 3});
    // The rect's centre looks straight ahead, and screen points round-trip through the world.
    ExpectNear(Normalized(camera->ScreenPointToRay({700, 700, 0}).direction), vec3::forward);
    const Vector3 screen{850, 520, 4};
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 1e-2f);

    camera->rect = {0.8f, -0.5f, 0.5f, 1.0f};  // hangs off the screen: clipped to it
    // Across, 0.8 to 1.3 is cut at 1, leaving a width of 0.2. Upwards, -0.5 to 0.5 is cut at 0,
    // leaving a height of 0.5. The aspect comes from the clipped part: 200 / 1000 pixels = 0.2.
    const ViewportRect clipped = camera->clippedRect();
    EXPECT_FLOAT_EQ(clipped.x, 0.8f);
    EXPECT_FLOAT_EQ(clipped.y, 0.0f);
    EXPECT_FLOAT_EQ(clipped.width, 0.2f);
    EXPECT_FLOAT_EQ(clipped.height, 0.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.2f * 1000 / (0.5f * 2000));
}

TEST(Camera, ConventionsOfTheReferenceEngine) {
    World world({.screenWidth = 1000, .screenHeight = 2000});
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 1, -5});
    // Straight ahead is the viewport centre; z is the depth along forward; behind the camera z < 0.
    ExpectNear(camera->WorldToViewportPoint({0, 1, 5}), {0.5f, 0.5f, 10});
    EXPECT_LT(camera->WorldToViewportPoint({0, 1, -8}).z, 0);
    // +x is right on screen, +y is up.
    EXPECT_GT(camera->WorldToViewportPoint({1, 1, 5}).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint({0, 2, 5}).y, 0.5f);
    // Depth 0 unprojects to the camera position.
    ExpectNear(camera->ScreenToWorldPoint({123, 456, 0}), {0, 1, -5});
    // The top edge of the viewport at depth d lies at d·tan(fov/2) above the axis.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 10}), {0, 1 + 10 * std::tan(glm::radians(30.0f)), 5});
    // Picking rays start on the near plane.
    const Ray ray = camera->ScreenPointToRay({500, 1000, 0});
    // Pixel (500, 1000) is the centre of the screen, so the ray runs along forward and its origin
    // lies nearClipPlane ahead of the camera's z of -5.
    ExpectNear(ray.origin, {0, 1, -5 + camera->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
    // The aspect follows the world's screen, also after a resize.
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    world.SetScreenSize(2000, 1000);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

// The lookup follows tag, component state and object state as they are at the time of the call, so
// no step of the world is needed between a change and the next check.
TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = GameObject::Create("Other")->AddComponent<Camera>();
    auto* first = GameObject::Create("Main1");
    first->tag = "MainCamera";
    auto* firstCamera = first->AddComponent<Camera>();
    auto* second = GameObject::Create("Main2");
    second->tag = "MainCamera";
    auto* secondCamera = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), firstCamera);
    firstCamera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCamera);
    // This switches off the object rather than the component, which rules the camera out just as
    // well. The untagged camera is still enabled, yet main gives null instead of falling back to
    // it.
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    firstCamera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), firstCamera);
    EXPECT_NE(Camera::main(), untagged);
}

}  // namespace
}  // namespace engine
