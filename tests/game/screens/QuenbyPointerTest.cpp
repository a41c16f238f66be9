#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/screens/QuenbyPointer.h"
#include "support/TestWorld.h"

namespace {

// Signed degrees of the pointer's tilt about the view's axis, -180 … 180.
float Tilt(const engine::Transform& t) {
    const float z = t.eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// Tilted 30° from its creation, it swings to and fro about that tilt (sin(20 t) × range degrees per second:
// range / 20 degrees each way) and never drifts; with a pivot it circles the pivot at its distance.
TEST(QuenbyPointer, SwingsAboutItsTiltAndItsPivotWithoutDrifting) {
    TestWorld world;
    engine::GameObject& pivot = *engine::GameObject::Create("Pivot");
    pivot.transform().SetPosition({1, 0, 0});
    engine::GameObject& hand = *engine::GameObject::Create("Hand");
    hand.transform().SetPosition({1, 1, 0});
    auto& pointer = *hand.AddComponent<game::QuenbyPointer>();
    pointer.range = 200;
    pointer.pivot = &pivot.transform();
    EXPECT_NEAR(Tilt(hand.transform()), -30, 1e-3f);
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 180; ++frame) {
        world.Step();
        low = std::min(low, Tilt(hand.transform()));
        high = std::max(high, Tilt(hand.transform()));
        EXPECT_NEAR(glm::distance(hand.transform().position(), pivot.transform().position()), 1.0f, 1e-3f);
    }
    const float swing = pointer.range / 20;  // degrees each way
    EXPECT_GT(high - low, 1.5f * swing) << "it swings";
    EXPECT_LT(high - low, 2 * swing + 0.5f) << "and only so far";
    EXPECT_GT(low, -30 - 2 * swing - 0.5f) << "without drifting";
    EXPECT_LT(high, -30 + 2 * swing + 0.5f);
}

}  // namespace
