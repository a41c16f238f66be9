/*
 * Steps a small camera rig through frames and checks where the main camera ends up. The brain
 * picks among the virtual cameras by priority, then moves its own transform and the Camera's field
 * of view, either at once or over a blend. Changes to priorities, targets or enabled state show
 * only after the world is stepped, so each test makes its change, steps or advances, and then
 * reads the shown position.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// The world member is constructed before SetUp creates objects in it. The raw pointers are only
// borrowed, and no test deletes through them.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* main = GameObject::Create("Main Camera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        target = GameObject::Create("Defender");
    }
    // Call order matters when priorities are equal, since the camera enabled last wins the tie.
    VirtualCamera* Virtual(const char* name, int priority, Vector3 at) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* v = object->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vector3 Shown() const { return brain->transform().position(); }

    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraRigTest, ShowsTheEnabledCameraOfHighestPriority) {
    VirtualCamera* low = Virtual("Draw", 10, {0, 1, 0});
    VirtualCamera* high = Virtual("Overview", 12, {0, 20, 0});
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), high);
    EXPECT_TRUE(Approximately(Shown(), Vector3(0, 20, 0))) << "the first camera is cut to";

    high->gameObject().SetActive(false);
    // One second outlasts the half-second blend, so the position read next is the final one.
    world.Advance(1.0f, kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), low);
    EXPECT_TRUE(Approximately(Shown(), Vector3(0, 1, 0)));

    // Equal priorities: the one enabled last.
    VirtualCamera* tie = Virtual("Tie", 10, {5, 1, 0});
    world.Advance(1.0f, kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), tie);
    tie->SetEnabled(false);
    world.Advance(1.0f, kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), low);
}

TEST_F(CameraRigTest, FollowsWithItsOffsetAndLooksAtTheTarget) {
    VirtualCamera* play = Virtual("Playground", 10, {0, 0, 0});
    play->follow = &target->transform();
    play->lookAt = &target->transform();
    play->followOffset = {0, 6, -10};
    play->damping = 0;
    target->transform().SetPosition({1, 0, 5});
    world.Step(kFrame);
    // Target (1,0,5) plus offset (0,6,-10) gives (1,6,-5), reached within a single frame because
    // damping is 0.
    EXPECT_TRUE(Approximately(Shown(), Vector3(1, 6, -5)));
    const Vector3 towards = glm::normalize(Vector3(0, -6, 10));
    // 0.9999 allows an angle of about 0.8 degrees between the two unit vectors.
    EXPECT_GT(glm::dot(brain->transform().forward(), towards), 0.9999f);
    // The camera sees the target in the middle of its view.
    const Vector3 viewport = camera->WorldToViewportPoint(target->transform().position());
    EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);

    // No targets: the view stays where it is while the defender walks away.
    play->follow = nullptr;
    play->lookAt = nullptr;
    target->transform().SetPosition({1, 0, 30});
    world.Advance(1.0f, kFrame);
    EXPECT_TRUE(Approximately(Shown(), Vector3(1, 6, -5)));
}

TEST_F(CameraRigTest, DampingCatchesUpGradually) {
    VirtualCamera* play = Virtual("Playground", 10, {0, 0, 0});
    play->follow = &target->transform();
    play->damping = 0.2f;
    play->followOffset = {0, 0, -10};
    world.Step(kFrame);
    EXPECT_TRUE(Approximately(Shown(), Vector3(0, 0, -10))) << "a newly shown camera starts on its point";

    target->transform().SetPosition({0, 0, 1});
    world.Step(kFrame);
    // The followed point moves from z = -10 to z = -9, so this is the share of that one unit
    // covered in the first frame.
    const float moved = Shown().z + 10;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 0.2f);
    world.Advance(2.0f, kFrame);
    EXPECT_NEAR(Shown().z, -9, 1e-3f);

    Destroy(target);
    // play->follow is still set to the destroyed object's transform, so the camera has to notice
    // and hold its place. Following the origin instead would bring z back to -10.
    world.Advance(0.5f, kFrame);  // a destroyed target is ignored
    EXPECT_NEAR(Shown().z, -9, 1e-3f);
}

TEST_F(CameraRigTest, RaisingAPriorityBlendsWithAnEaseInOut) {
    Virtual("Draw", 10, {0, 0, 0});
    VirtualCamera* play = Virtual("Playground", 5, {10, 0, 0});
    play->fieldOfView = 40;
    camera->fieldOfView = 60;
    world.Step(kFrame);
    ASSERT_TRUE(Approximately(Shown(), vec3::zero));

    play->priority = 11;
    world.Step(kFrame);
    EXPECT_EQ(brain->activeVirtualCamera(), play);
    EXPECT_TRUE(brain->IsBlending());
    const float first = Shown().x;
    EXPECT_GT(first, 0.0f);
    // A linear blend would already have moved 10 * (1/60) / 0.5 = 0.33 in this frame.
    EXPECT_LT(first, 0.1f) << "eases in";

    // One frame of the blend has already run, so subtracting it lands on 0.25 s, where the field
    // of view is midway between 60 and 40.
    world.Advance(0.25f - kFrame, kFrame);
    EXPECT_NEAR(Shown().x, 5.0f, 0.3f) << "half-way at half the blend";
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 2.0f);

    // The extra frame carries the total to one frame past 0.5 s, so rounding in the summed steps
    // cannot leave the blend unfinished.
    world.Advance(0.25f + kFrame, kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Approximately(Shown(), Vector3(10, 0, 0)));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(CameraRigTest, WithoutBlendTimeTheSwitchIsACut) {
    Virtual("Draw", 10, {0, 0, 0});
    VirtualCamera* play = Virtual("Playground", 5, {10, 0, 0});
    // Set before the first step; the raised priority then takes full effect within one frame.
    brain->blendTime = 0;
    world.Step(kFrame);
    play->priority = 11;
    world.Step(kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Approximately(Shown(), Vector3(10, 0, 0)));
}

}  // namespace
}  // namespace engine
