/*
 * Sends the creature onto the course, steers it along z and checks the follow camera and the wall
 * that trails 12 behind the creature. The level's playerCannotGoBack decides whether that wall
 * moves only forward or both ways. Tests note the wall's position between two steers and compare
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/creature/PlayFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/CameraController.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Forward on the course is +z, so a larger value is further along.
float WallZ(engine::GameObject& wall) { return wall.transform().position().z; }

TEST_F(PlayTest, SendingTheCreatureRaisesTheFollowCameraBehindAndAboveIt) {
    SendAndLand();
    EXPECT_EQ(playgroundCamera->priority, game::CameraController::kPlaygroundPriority);
    EXPECT_EQ(camera->GetComponent<engine::CameraBrain>()->activeVirtualCamera(), playgroundCamera);
    EXPECT_EQ(cameraController->offset, Vector3(0, 0, 12)) << "follow distance 10 and 2 more";
    Steer({0, 300}, 1.0f);
    test.Step();
    const Vector3 from = camera->transform().position() - creaturePosition();
    // Camera minus creature: -10 is ten behind, and 6 below is six above.
    EXPECT_NEAR(from.z, -10, 0.3f);
    EXPECT_NEAR(from.y, 6, 0.3f);
    EXPECT_NEAR(from.x, 0, 0.3f);
    const Vector3 view = camera->transform().forward();
    EXPECT_LT(view.y, -0.3f) << "looking down at the creature";
}

TEST_F(PlayTest, OnALevelThatForbidsGoingBackTheWallOnlyEverMovesForward) {
    ASSERT_TRUE(manager().LevelInPlay()->playerCannotGoBack);
    // Set before the creature is sent. Starting at -5 asks for a wall at -5 - 12 = -17, behind its
    // resting -15, so the two kinds of level give different results.
    characters().spawnZone->SetPosition({0, 0, -5});
    SendAndLand();
    EXPECT_NEAR(WallZ(*backWall), -15, 1e-4f) << "never behind its starting -15, not at -17";
    Steer({0, 300}, 1.5f);
    const float forward = WallZ(*backWall);
    EXPECT_NEAR(forward, creaturePosition().z - 12, 0.1f);
    Steer({0, -300}, 0.8f);
    EXPECT_NEAR(WallZ(*backWall), forward, 1e-4f) << "walking back leaves the wall where it was";
}

TEST_F(PlayTest, OnALevelThatAllowsGoingBackTheWallFollowsBothWays) {
    manager().LevelInPlay()->playerCannotGoBack = false;
    characters().spawnZone->SetPosition({0, 0, -5});
    SendAndLand();
    EXPECT_NEAR(WallZ(*backWall), -17, 0.05f) << "behind the starting -15";
    Steer({0, 300}, 1.5f);
    const float forward = WallZ(*backWall);
    Steer({0, -300}, 0.8f);
    // Walking covers about 5 a second, so 0.8 seconds back is about 4, well past the 2 asked for.
    EXPECT_LT(WallZ(*backWall), forward - 2);
    EXPECT_NEAR(WallZ(*backWall), creaturePosition().z - 12, 0.1f);
}

TEST_F(PlayTest, AStoppedCameraLeavesTheWallWhereItIs) {
    SendAndLand();
    Steer({0, 300}, 1.0f);
    cameraController->StopCamera();
    const float at = WallZ(*backWall);
    Steer({0, 300}, 1.0f);
    // Compared exactly, as the wall must not be moved at all while the creature walks on.
    EXPECT_EQ(WallZ(*backWall), at);
}

TEST_F(PlayTest, TheWallStopsACreatureWalkingBackOnABlockingLevel) {
    SendAndLand();
    Steer({0, 300}, 3.0f);  // 15 forward: the wall is now 12 behind, at about z = 3
    // Four seconds back would cover about 20 and end near z = -5, far behind the wall, if nothing
    // stopped the creature.
    const float wall = WallZ(*backWall);
    // A camera that stays put would let the screen's bottom edge hold it; keep it following.
    Steer({0, -300}, 4.0f);
    EXPECT_GT(creaturePosition().z, wall + 0.5f) << "the wall is solid";
}

}  // namespace
