#include "game/creature/CourseWalk.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr int kWalkerLayer = 8;

engine::GameObject& Box(const char* name, engine::Vector3 at, engine::Vector3 size, int layer = 0) {
    engine::GameObject& box = *engine::GameObject::Create(name);
    box.layer = layer;
    box.transform().SetPosition(at);
    box.AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
}

// A 10 m floor, a wall across x = 2 on "Ignore Raycast" (taps pass it, walking must not), and a walker at
// the origin whose own capsule, on its own layer, surrounds every probe.
struct Course {
    engine::World world;
    engine::GameObject& walker = *engine::GameObject::Create("Walker");
    CourseWalk walk{.ownLayers = 1u << kWalkerLayer};

    Course() {
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        Box("Wall", {2.5f, 1, 0}, {1, 2, 10}, engine::Layers::kIgnoreRaycast);
        walker.layer = kWalkerLayer;
        auto* capsule = walker.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
    }
    engine::Vector3 Step(engine::Vector3 to) { return walk.Step(walker.transform(), {0, 0, 0}, to); }
};

TEST(CourseWalk, StopsAtWallsAndEdgesButNotAtItsOwnKindOrWhatItPushes) {
    Course course;
    // Free ground: the whole step, its own capsule notwithstanding.
    EXPECT_EQ(course.Step({0, 0, 1}), engine::Vector3(0, 0, 1));
    // Into the wall: short of it; along it at a slant: the part along the wall is kept.
    const engine::Vector3 intoWall = course.Step({3, 0, 0});
    EXPECT_LT(intoWall.x, 2.0f - course.walk.bodyRadius + 0.05f);
    const engine::Vector3 slanted = course.Step({3, 0, 1});
    EXPECT_NEAR(slanted.z, 1, 1e-3f);
    EXPECT_LT(slanted.x, 2.0f);
    // Off the floor's edge: no step at all.
    EXPECT_EQ(course.Step({0, 0, -6}), engine::Vector3(0, 0, 0));

    // Another of its kind on its layer, and a crate it pushes, stand in the way of nothing.
    Box("Other creature", {0, 0.9f, 1.2f}, {1, 1.8f, 0.4f}, kWalkerLayer);
    engine::GameObject& crate = Box("Crate", {-1.2f, 0.5f, 0}, {0.4f, 1, 1});
    crate.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(course.Step({0, 0, 1.5f}), engine::Vector3(0, 0, 1.5f));
    EXPECT_EQ(course.Step({-1.5f, 0, 0}), engine::Vector3(-1.5f, 0, 0));
    // Without its layer named as its own, the other creature is a wall.
    course.walk.ownLayers = 0;
    EXPECT_LT(course.Step({0, 0, 1.5f}).z, 1.0f);
}

}  // namespace
}  // namespace game
