/*
 * Plays one gate against enemy counts that the test sets and checks when it opens. StandingGuards
 * answers questions about waves, standing and fallen enemies from plain fields, and `buildExtras`
 * wires it and the gate into the level before loading. The gate is first seen shut with nothing
 * spawned; then the case's numbers are put in and time runs on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/course/GuardedGate.h"
#include "game/level/LevelCycleFixture.h"

using engine::GameObject;

namespace {

// The level's enemies as the gate sees them: waves come, enemies stand here and there, some have fallen.
class StandingGuards : public engine::Behaviour, public game::LevelEnemies {
public:
    ENGINE_COMPONENT(StandingGuards)
    void StartEnemyWaves() override {}
    void KillAllEnemies() override {}
    int wavesSpawned() const override { return waves; }
    // The sign of the dot product tells the side. With the gate at z 10 facing +z, an enemy at z 2
    // gives -8 and counts, one at z 20 gives +10 and does not; exactly on the line, 0 does not
    // count either.
    int EnemiesStandingBefore(const engine::Transform& line) const override {
        int before = 0;
        for (const engine::Vector3 at : standing)
            if (glm::dot(at - line.position(), line.forward()) < 0) ++before;
        return before;
    }
    int enemiesFallen() const override { return fallen; }

    int waves = 0;
    std::vector<engine::Vector3> standing;
    int fallen = 0;
};

// `opensAfterWave` counts waves from 0: value 1 is not met with 1 wave spawned but is with 2. At
// -1 the gate opens on kills alone, even with a guard still before it.
struct GateCase {
    const char* name;
    int opensAfterWave, opensAfterKills;
    int waves;
    std::vector<engine::Vector3> standing;  // the gate stands at z 10 facing +z
    int fallen;
    bool opens;
};

class GuardedGateOpening : public LevelCycleTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GuardedGateOpening, OpensOnlyOnceItsGuardsAreDown) {
    const GateCase c = GetParam();
    // Filled in by `buildExtras`, which captures these locals by reference, so they are usable
    // once the game is loaded.
    StandingGuards* guards = nullptr;
    game::GuardedGate* gate = nullptr;
    engine::Transform* bars = nullptr;
    engine::BoxCollider* blocker = nullptr;
    int opened = 0;
    buildExtras = [&](engine::Scene& scene, game::GameManager& manager) {
        guards = GameObject::Create("Enemies", scene)->AddComponent<StandingGuards>();
        manager.enemyManager = guards;
        GameObject& root = *GameObject::Create("Gate", scene);
        root.transform().SetPosition({0, 0, 10});
        blocker = root.AddComponent<engine::BoxCollider>();
        GameObject& barsObject = *GameObject::Create("Bars", scene);
        barsObject.transform().SetParent(&root.transform(), false);
        bars = &barsObject.transform();
        gate = root.AddComponent<game::GuardedGate>();
        gate->opensAfterWave = c.opensAfterWave;
        gate->opensAfterKills = c.opensAfterKills;
        gate->bars = bars;
        gate->blocker = blocker;
    };
    SetUpLevels(1);
    LoadGame();
    const engine::Connection heard = gate->OnOpened.AddListener([&] { ++opened; });
    test.Advance(0.5f);
    EXPECT_FALSE(gate->isOpen()) << "before the fight nothing has come or fallen";
    guards->waves = c.waves;
    guards->standing = c.standing;
    guards->fallen = c.fallen;
    test.Advance(1.5f);
    EXPECT_EQ(gate->isOpen(), c.opens);
    EXPECT_EQ(opened, c.opens ? 1 : 0);
    EXPECT_EQ(blocker->enabled(), !c.opens) << "the way is free exactly when the gate is open";
    EXPECT_EQ(bars->gameObject().activeSelf(), !c.opens) << "the bars sink out of sight, or stand";
    if (!c.opens) return;
    // Guards that come later change nothing: an open gate stays open.
    guards->standing = {{0, 0, 5}};
    // A guard at z 5 is before the gate and would hold a closed one shut.
    test.Advance(0.5f);
    EXPECT_TRUE(gate->isOpen());
    EXPECT_EQ(opened, 1);
}

// Where both conditions are set they must hold together: wave 0 has come and nobody stands, yet 5
// of 6 kills keep the gate shut and the sixth opens it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedGateOpening,
    ::testing::Values(GateCase{"waveNotCome", 1, 0, 1, {}, 3, false},
                      GateCase{"guardStandsBefore", 0, 0, 1, {{0, 0, 2}, {1, 0, 20}}, 2, false},
                      GateCase{"onlyEnemiesBeyond", 0, 0, 2, {{1, 0, 20}}, 3, true},
                      GateCase{"allDown", 1, 0, 2, {}, 5, true},
                      GateCase{"killsShort", -1, 4, 0, {}, 3, false},
                      GateCase{"killsEnough", -1, 4, 0, {{0, 0, 2}}, 4, true},
                      GateCase{"waveDownKillsShort", 0, 6, 1, {}, 5, false},
                      GateCase{"waveDownAndKills", 0, 6, 1, {}, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
