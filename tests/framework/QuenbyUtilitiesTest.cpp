/*
 * Pins down the exact results of small static helpers for number padding, range mapping and
 * bounding boxes. The box tests use sizes whose halves are easy to follow, and the rotated case
 * needs a TestWorld because it works on a live object's transform.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/QuenbyUtilities.h"
#include "support/TestWorld.h"

using game::QuenbyUtilities;

// Three digits is a minimum width: 5 gains two zeros, while 1234 is not cut.
TEST(QuenbyUtilities, ZerotizePadsToThreeDigits) {
    const std::vector<std::pair<int, std::string>> cases = {
        {5, "005"}, {42, "042"}, {100, "100"}, {1234, "1234"}, {0, "000"}};
    for (const auto& [level, text] : cases) EXPECT_EQ(QuenbyUtilities::Zerotize(level), text) << level;
}

TEST(QuenbyUtilities, RemapDoesNotClamp) {
    EXPECT_FLOAT_EQ(QuenbyUtilities::Remap(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(QuenbyUtilities::Remap(15, 0, 10, 0, 1), 1.5f);
    // 2 lies halfway between 1 and 3, so the result is halfway between 10 and 20.
    EXPECT_FLOAT_EQ(QuenbyUtilities::Remap(2, 1, 3, 10, 20), 15.0f);
}

// The size (2, 4, 6) gives half extents (1, 2, 3). Index 1 flips z and index 2 flips y. With the
// flag true the box centre is added, so corner 0 is (10-1, 20-2, 30-3).
TEST(QuenbyUtilities, CornersRunWithZFastestAroundTheChosenCentre) {
    const engine::Bounds box({10, 20, 30}, {2, 4, 6});
    const auto centred = QuenbyUtilities::GetCorners(box, false);
    EXPECT_EQ(centred[0], engine::Vector3(-1, -2, -3));
    EXPECT_EQ(centred[1], engine::Vector3(-1, -2, 3));
    EXPECT_EQ(centred[2], engine::Vector3(-1, 2, -3));
    EXPECT_EQ(centred[7], engine::Vector3(1, 2, 3));
    EXPECT_EQ(QuenbyUtilities::GetCorners(box, true)[0], engine::Vector3(9, 18, 27));
}

TEST(QuenbyUtilities, BoundsUnderRotationGrowAndRoundTrip) {
    TestWorld test;
    engine::GameObject& object = *engine::GameObject::Create("Turned");
    object.transform().SetPosition({3, 0, 0});
    object.transform().SetRotation(engine::Euler(0, 45, 0));
    const engine::Bounds world =
        QuenbyUtilities::TransformBounds(object.transform(), engine::Bounds({0, 0, 0}, {1, 1, 1}));
    // A unit box turned 45 degrees about y spans its diagonal, the square root of 2, along x and
    // z.
    EXPECT_NEAR(world.size().x, 1.41421f, 1e-4f);
    EXPECT_NEAR(world.size().z, 1.41421f, 1e-4f);
    EXPECT_NEAR(world.center.x, 3.0f, 1e-5f);

    const engine::Bounds local =
        QuenbyUtilities::InverseTransformBounds(object.transform(), engine::Bounds({3, 0, 0}, {1, 1, 1}));
    // The box grows again on the way back, because it is refitted to the local axes; y is the
    // rotation axis and keeps its size of 1.
    EXPECT_NEAR(local.size().x, 1.41421f, 1e-4f);
    EXPECT_NEAR(local.size().y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(local.center), 0.0f, 1e-5f);
}
