/*
 * Loads the game scene and checks which virtual camera the brain of the main camera follows. The
 * start camera is active first; raising the playground camera's priority hands over to it through
 * a blend. The main camera's own position is measured just after the change and again once the
 * blend has had time to end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "support/TestWorld.h"

namespace game {
namespace {

engine::VirtualCamera* VirtualCameraNamed(const char* name) {
    // Null when the object is not found, so callers must check the result before using it.
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::VirtualCamera>() : nullptr;
}

// The game scene is seen through the camera rig: the start view first, and the playground camera once
// play raises its priority to 11, blending to a view behind and above the followed defender.
TEST(GameSceneCamera, StartViewUntilThePlaygroundCameraIsRaisedThenFollowsFromBehindAndAbove) {
    TestWorld test;
    RegisterScenes(test.world());
    EXPECT_TRUE(test.world().scenes().LoadSceneNow(GAME_SCENE));
    test.Step();
    engine::Camera* main = engine::Camera::main();
    ASSERT_TRUE(main);
    auto* brain = main->GetComponent<engine::CameraBrain>();
    ASSERT_TRUE(brain);
    engine::VirtualCamera* start = VirtualCameraNamed("Start Camera");
    engine::VirtualCamera* playground = VirtualCameraNamed("Playground Camera");
    ASSERT_TRUE(start && playground);
    EXPECT_EQ(brain->activeVirtualCamera(), start);
    EXPECT_LT(playground->priority, 11) << "raising it to 11 must make it win";
    // Kept from before the handover, to measure how far the first blended frame moves the camera.
    const engine::Vector3 startPosition = main->transform().position();

    engine::GameObject* defender = engine::GameObject::Create("Defender");
    defender->transform().SetPosition({1, 0, 12});
    playground->follow = &defender->transform();
    playground->lookAt = &defender->transform();
    playground->priority = 11;
    test.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), playground);
    EXPECT_TRUE(brain->IsBlending()) << "a short blend, not a cut";
    EXPECT_LT(glm::distance(main->transform().position(), startPosition), 1.0f);

    // Three seconds leave the short blend time to finish, so the offset below is the settled one.
    test.Advance(3);
    const engine::Vector3 offset = main->transform().position() - defender->transform().position();
    EXPECT_NEAR(offset.x, 0, 0.05f);
    EXPECT_GT(offset.y, 4);
    EXPECT_LT(offset.z, -7);
    const engine::Vector3 forward = main->transform().forward();
    // The dot product of two unit vectors is 1 when they point the same way; a tolerance of 1e-3
    // allows about 2.6 degrees.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(-offset)), 1, 1e-3f) << "looks at the defender";
    // Looking down makes forward.y negative, so the sign is flipped to get a positive angle. A
    // camera 4 up and 7 back would give about 30 degrees.
    const float pitch = glm::degrees(std::asin(-forward.y));
    EXPECT_GT(pitch, 24);
    EXPECT_LT(pitch, 35);
}

}  // namespace
}  // namespace game
