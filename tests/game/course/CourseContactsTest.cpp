/*
 * Plays levels through the level-cycle fixture and checks what contact does: projectiles against
 * targets, and a body standing on a moving bridge. The tests put their objects into level
 * templates or `buildExtras` first and load the game afterwards, so what they then watch is the
 * level in play. Shoot sends a ball at a target, whose hit event raises `hits`, while the
 * `playerTargets` list tells whether the target still has to fall. BridgeRide steps time and reads
 * parents, positions and recorded calls.
 */
#include <gtest/gtest.h>

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/course/TargetController.h"
#include "game/level/LevelCycleFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A weightless ball flying along +z from `position` at 10 m/s; with two colliders side by side when `twin`.
GameObject& Shoot(Vector3 position, int layer, bool twin = false) {
    GameObject& shot = *GameObject::Create("Shot");
    shot.layer = layer;
    shot.transform().SetPosition(position);
    auto* body = shot.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    // Spheres of radius 0.2 at x -0.25 and 0.25 reach out to 0.45, inside the target's half width
    // of 0.5, so both strike its front in the same flight. They are children of one body, which
    // makes two contacts out of a single shot.
    for (float x : twin ? std::vector<float>{-0.25f, 0.25f} : std::vector<float>{0}) {
        GameObject& part = *GameObject::Create("Shot Part");
        part.transform().SetParent(&shot.transform(), false);
        part.transform().SetLocalPosition({x, 0, 0});
        part.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    }
    return shot;
}

int ProjectileLayer() { return engine::Layers::NameToLayer("Projectile"); }

// Builds a single target, loads its level and counts the hits it reports. The listener captures
// the fixture, and its connection is kept beside the counter it raises.
class TargetHits : public LevelCycleTest {
protected:
    // One level holding a 1 × 2 × 1 target at z = 10, standing on nothing.
    game::TargetController& PlayTarget(int hitsToDestroy, float waitTimeUntilDestroy = 0) {
        SetUpLevels(1);
        GameObject& object = *GameObject::Create("Target", test.world().templates());
        object.transform().SetParent(&templates[0]->transform(), false);
        object.transform().SetLocalPosition({0, 1, 10});
        object.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        auto& target = *object.AddComponent<game::TargetController>();
        target.showsTutorial = false;
        target.hitsToDestroy = hitsToDestroy;
        target.waitTimeUntilDestroy = waitTimeUntilDestroy;
        target.scoreParticles = GameObject::Create("Score", test.world().templates());
        target.deathParticles = GameObject::Create("Death", test.world().templates());
        LoadGame();
        // Loading plays a copy of the template, so hits and countdown must be read from this
        // object and not from `object`. `at(0)` throws if no target is listed. The reference ends
        // with the target; a test that outlives it needs a Ref.
        auto& copy = static_cast<game::TargetController&>(*manager().LevelInPlay()->playerTargets.at(0));
        countingHits = copy.OnPlayerTargetHit.AddListener([this] { ++hits; });
        return copy;
    }
    bool IsTarget(game::TargetController& target) {
        for (const auto& listed : manager().LevelInPlay()->playerTargets)
            if (listed.get() == &target) return true;
        return false;
    }
    int hits = 0;
    engine::Connection countingHits;
};

struct ShotCase {
    const char* name;
    bool projectileLayer;
    bool hittable;
    bool twin;
    bool counts;
};

class TargetShot : public TargetHits, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(TargetShot, OnlyAProjectileOnAHittableTargetCountsOnceAndIsSpent) {
    const ShotCase c = GetParam();
    // Two hits are asked for so that one counted shot leaves the target standing, and a twin shot
    // counted twice would show as 2 hits and 0 left.
    game::TargetController& target = PlayTarget(2);
    target.hittable = c.hittable;
    engine::Ref<GameObject> shot = &Shoot({0, 1, 7}, c.projectileLayer ? ProjectileLayer() : 0, c.twin);
    // The ball's front starts at z 7.2 and meets the target's face at 9.5, about 0.23 s later at
    // 10 m/s. By 0.6 s an unhindered ball would be at z 13.
    test.Advance(0.6f);
    EXPECT_EQ(hits, c.counts ? 1 : 0);
    EXPECT_EQ(target.hitsToDestroy, c.counts ? 1 : 2);
    EXPECT_EQ(static_cast<bool>(shot), !c.counts) << "a counted shot is destroyed, an ignored one survives";
    if (shot) {
        EXPECT_LT(shot->transform().position().z, 9.6f) << "the target stopped the shot";
    }
    EXPECT_TRUE(IsTarget(target));
}

INSTANTIATE_TEST_SUITE_P(Cases, TargetShot,
                         ::testing::Values(ShotCase{"projectile", true, true, false, true},
                                           ShotCase{"projectileWithTwoColliders", true, true, true, true},
                                           ShotCase{"otherLayer", false, true, false, false},
                                           ShotCase{"targetNotHittable", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetHits, LastHitLeavesTheTargetsThenScoresThenDiesAfterTheWait) {
    game::TargetController& target = PlayTarget(3, 0.5f);
    engine::Ref<game::TargetController> alive = &target;
    for (int shot = 1; shot <= 3; ++shot) {
        Shoot({0, 1, 7}, ProjectileLayer());
        // Stops on the frame the hit is counted, so the checks below run before the 0.5 s wait is
        // over. The limit of 60 frames turns a miss into a failed assertion.
        for (int frame = 0; frame < 60 && hits < shot; ++frame) test.Step();
        ASSERT_EQ(hits, shot);
        EXPECT_EQ(IsTarget(target), shot < 3) << "shot " << shot;
        EXPECT_EQ(GameObject::Find("Score(Clone)") != nullptr, shot == 3) << "shot " << shot;
    }
    EXPECT_EQ(GameObject::Find("Death(Clone)"), nullptr) << "the death effect waits";
    // 0.4 s is short of the 0.5 s wait and 0.6 s is past it, so the two checks bracket the moment
    // of death.
    test.Advance(0.4f);
    EXPECT_TRUE(alive);
    test.Advance(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_NE(GameObject::Find("Death(Clone)"), nullptr);
    EXPECT_EQ(hits, 3);
}

TEST_F(LevelCycleTest, ShotsClearTheTargetsOfTheShippedFirstLevelAndItsLastTargetWins) {
    std::vector<std::string> errors;
    game::LevelView* level = game::LevelLoader::LoadFile(
        game::ShippedContentPath() / "levels" / "01-first-steps.json", test.world().templates(), errors);
    ASSERT_TRUE(level) << errors.front();
    SetUpLevels(0);
    templates.push_back(level);
    LoadGame();
    auto& targets = manager().LevelInPlay()->playerTargets;
    ASSERT_EQ(targets.size(), 3u);
    // Six hits are expected, so the limit of 20 shots ends the loop if a target does not fall, and
    // the check for an empty list then fails.
    int shots = 0;
    // Farther apart than the hook's delay of 1 s, so a win after the last target's first hit would show.
    while (!targets.empty() && shots < 20) {
        // Copied before the shot, as the target may be gone after it. Starting 2 units in front,
        // the ball arrives within 0.2 s.
        const Vector3 aim = targets.front()->transform().position();
        Shoot(aim - Vector3(0, 0, 2), ProjectileLayer());
        ++shots;
        test.Advance(1.2f);
        if (!targets.empty()) {
            ASSERT_FALSE(manager().GameEnded()) << "won with a target standing, after shot " << shots;
        }
    }
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(shots, 1 + 2 + 3) << "one shot per hit the level file asks for";
    test.Advance(1.5f);
    EXPECT_TRUE(manager().GameEnded());
    EXPECT_EQ(CountEvents("LevelPassed"), 1u);
}

// The shipped bridge level, with a defender and another body standing on the bridge's deck.
class BridgeRide : public LevelCycleTest {
protected:
    // The order matters: the level file is read first, `buildExtras` is set before the game is
    // loaded, and the bridge is looked up by name once the level is in play.
    void SetUp() override {
        std::vector<std::string> errors;
        game::LevelView* level = game::LevelLoader::LoadFile(
            game::ShippedContentPath() / "levels" / "03-bridge-run.json", test.world().templates(), errors);
        ASSERT_TRUE(level) << errors.front();
        buildExtras = [this](engine::Scene& scene, game::GameManager& manager) {
            // A box 1.8 high at y 0.95 has its underside at 0.05, so it settles onto the deck with
            // its centre near 0.9. Frozen rotation keeps it upright while the bridge moves.
            auto stander = [&](const char* name, Vector3 position) -> GameObject& {
                GameObject& object = *GameObject::Create(name, scene);
                object.transform().SetPosition(position);
                object.AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
                object.AddComponent<engine::Rigidbody>()->SetConstraints(
                    engine::RigidbodyConstraints::FreezeRotation);
                return object;
            };
            defender = &stander("Defender", {-1.75f, 0.95f, 35});
            defender->layer = engine::Layers::NameToLayer("MainCharacter");
            other = &stander("Other", {-1.75f, 0.95f, 40});
            // Tells the recording character manager who the defender is. `other` gets neither this
            // nor the layer, so it serves as the body that must stay unattached.
            static_cast<RecordingCollaborators*>(manager.characterManager.get())->defender = defender;
        };
        SetUpLevels(0);
        templates.push_back(level);
        LoadGame();
        bridge = GameObject::Find("Bridge");
        ASSERT_NE(bridge, nullptr);
    }
    GameObject* defender = nullptr;
    GameObject* other = nullptr;
    GameObject* bridge = nullptr;
};

TEST_F(BridgeRide, CarriesTheDefenderAndLetsItGoWhenItLeaves) {
    test.Advance(0.2f);
    EXPECT_EQ(CountCalls("SetMoveByTransform(true)"), 1u);
    EXPECT_EQ(defender->transform().parent(), &bridge->transform());
    EXPECT_EQ(other->transform().parent(), nullptr) << "only the defender rides";

    // The bridge shuttles in well under a second each way; the defender keeps its place on the deck.
    const float offset = defender->transform().position().x - bridge->transform().position().x;
    // The extremes start outside the bridge's range so that the first frame replaces them. `drift`
    // keeps the largest change of the defender's distance from the bridge.
    float lowest = 100, highest = -100, drift = 0;
    for (int frame = 0; frame < 90; ++frame) {
        test.Step();
        const float x = bridge->transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        drift = std::max(drift, std::abs(defender->transform().position().x - x - offset));
    }
    // Without a real swing of the bridge a small drift would prove nothing.
    ASSERT_GT(highest - lowest, 3.0f);
    EXPECT_LT(drift, 0.05f);
    EXPECT_NEAR(defender->transform().position().y, 0.9f, 0.1f) << "standing on the deck";
    EXPECT_NEAR(defender->transform().lossyScale().x, 1.0f, 1e-4f) << "riding keeps the defender's shape";

    // Walks off onto the far floor.
    defender->transform().SetPosition({0, 0.95f, 55});
    test.Advance(0.2f);
    EXPECT_EQ(CountCalls("SetMoveByTransform(false)"), 1u);
    EXPECT_EQ(defender->transform().parent(), nullptr);
    const Vector3 off = defender->transform().position();
    test.Advance(1.0f);
    EXPECT_NEAR(glm::distance(defender->transform().position(), off), 0.0f, 0.05f) << "no longer carried";
    EXPECT_EQ(CountCalls("SetMoveByTransform(true)"), 1u);
}

}  // namespace
