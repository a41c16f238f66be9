/*
 * Loads a game scene with the level bounds built into it, once per level kind, and checks two
 * things on that one scene: which collider set is switched on, and that a fast ball cannot leave
 * the play area. A parameter row supplies the kind of the level and the name of the set expected
 * to be active. The bounds come in through the fixture's buildExtras hook, so the hook and the
 * level templates must be ready before LoadGame.
 */
#include <gtest/gtest.h>

#include "LevelCycleFixture.h"
#include "content/scenes/LevelBounds.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/BossLevelView.h"
#include "game/level/GlobalCollidersManager.h"

using engine::GameObject;

namespace {

struct BoundsCase {
    const char* name;
    game::LevelKind kind;  // a boss level is a BossLevelView
    bool boss;
    const char* expected;  // "normal", "bonus" or "boss"
};

class LevelBounds : public LevelCycleTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(LevelBounds, SwitchOnTheSetOfTheLevelKindAndKeepBodiesIn) {
    const BoundsCase c = GetParam();
    buildExtras = [](engine::Scene& scene, game::GameManager&) { game::BuildLevelBounds(scene); };
    // The boss row asks for zero templates, because SetUpLevels makes plain LevelView ones; the
    // BossLevelView pushed below is then the only level.
    SetUpLevels(c.boss ? 0 : 1, {{0, c.kind}});
    if (c.boss)
        templates.push_back(
            GameObject::Create("Boss", test.world().templates())->AddComponent<game::BossLevelView>());
    LoadGame();
    auto* manager = engine::FindObjectOfType<game::GlobalCollidersManager>();
    ASSERT_NE(manager, nullptr);
    const std::pair<const char*, const std::vector<engine::Ref<GameObject>>*> sets[] = {
        {"normal", &manager->normalLevelColliders},
        {"bonus", &manager->bonusLevelColliders},
        {"boss", &manager->bossLevelColliders}};
    for (const auto& [kind, set] : sets) {
        // An empty set would let the inner loop pass with nothing compared.
        ASSERT_FALSE(set->empty()) << kind;
        for (const auto& object : *set)
            EXPECT_EQ(object->activeSelf(), std::string(kind) == c.expected) << kind << " " << object->name;
    }

    GameObject& ball = *GameObject::Create("Ball");
    ball.transform().SetPosition({0, 1, 10});
    ball.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = ball.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // Unhindered, 1.5 seconds at -20 would carry the ball from x 0 to -30 and from z 10 to -20,
    // far past both limits checked below.
    body->SetVelocity({-20, 0, -20});
    test.Advance(1.5f);
    EXPECT_GT(ball.transform().position().x, -7.0f);
    EXPECT_GT(ball.transform().position().z, -6.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelBounds,
                         ::testing::Values(BoundsCase{"normal", game::LevelKind::NORMAL, false, "normal"},
                                           BoundsCase{"special", game::LevelKind::SPECIAL, false, "normal"},
                                           BoundsCase{"bonus", game::LevelKind::BONUS, false, "bonus"},
                                           BoundsCase{"boss", game::LevelKind::BOSS, true, "boss"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
