#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DrawingPlayer.h"
#include "app/RatePromptAnswerer.h"
#include "content/ContentPaths.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/combat/AutomaticEnemySpawner.h"
#include "game/combat/BulletController.h"
#include "game/combat/CameraController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/OnDefenderEnterTrigger.h"
#include "game/combat/ShootingWeapon.h"
#include "game/combat/SimpleShootingWeapon.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemy.h"
#include "game/course/GuardedGate.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/BossLootController.h"
#include "game/rewards/ChestKey.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/MoneyBlock.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

// Shown level numbers of the shipped templates: in the first loop level n plays template n − 1.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedContentPath() / "levels"))
        if (entry.path().extension() == ".json") levels.push_back(++count);
    return levels;
}

// Shown levels of the first loop that are fights on the way to a finish line: waves to meet, a line to
// cross (boss levels end with their boss, the others have no enemies to fight).
std::vector<int> FightLevels() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedContentPath() / "levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<int> levels;
    for (size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i]);
        const nlohmann::json level = nlohmann::json::parse(in);
        const auto& objects = level.value("objects", nlohmann::json::array());
        const bool finish = std::any_of(objects.begin(), objects.end(),
                                        [](const nlohmann::json& o) { return o.value("type", "") == "finishLine"; });
        if (finish && !level.value("waves", nlohmann::json::array()).empty()) levels.push_back(static_cast<int>(i) + 1);
    }
    return levels;
}

// Each shipped level, played headless in the real game scene: a creature drawn through the draw screen
// and sent in, then walked to what the level file places, checking that each thing does what it is there
// for. A level edit that breaks its own content fails here.
class ShippedLevel : public DrawScreenTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        DrawScreenTest::SetUp();
        // Weapon-only levels play with a creature kept from a won level before them.
        if (GetParam() > 1) KeepACreature();
        LoadTemplate(GetParam() - 1);
        ServicesManager::Initialize();
        // A file the loader rejects would shift every level after it onto the wrong template.
        ASSERT_EQ(GameManager::get()->levels.size(), ShippedLevels().size());
    }
    void TearDown() override {
        CharacterManager::previousDefender = nullptr;
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }

    // The shown level and the template index as a first pass through the levels has them.
    void LoadTemplate(int index) {
        engine::PlayerPrefs::SetInt(GameManager::CURRENT_LEVEL, index);
        engine::PlayerPrefs::SetInt(GameManager::REAL_LEVEL, index);
        LoadLevel(index + 1);
    }

    void KeepACreature() {
        LoadTemplate(0);
        ServicesManager::Initialize();
        SendCreature();
        if (CharacterManager::get()->CreatureInPlay()) CharacterManager::get()->SaveCurrentDefender();
    }

    // The autoplay bot's hand on the draw screen, until the creature has landed.
    void SendCreature() {
        DrawingPlayer hand(7, false);
        RatePromptAnswerer prompt(RatePromptAnswerer::Answer::Never, false);  // it comes from level 12 on
        for (int frame = 0; frame < 60 * 60 && (prompt.Tick() || !hand.Tick()); ++frame) test.Step();
        ASSERT_EQ(hand.error(), "");
        ASSERT_TRUE(creature()) << "no creature was sent";
        // The hand may stop with its finger still down on the send button.
        if (engine::Input::GetMouseButton(0)) engine::Input::queue().ReleaseButton(engine::Input::mousePosition());
        test.Advance(1.5f);  // the landing jump
    }

    StickmanDefender* creature() { return CharacterManager::get()->CreatureInPlay(); }
    LevelView& level() { return *GameManager::get()->LevelInPlay(); }
    EnemyController& enemies() { return *engine::FindObjectOfType<EnemyController>(); }

    // What the level placed, standing in the scene now.
    template <class T>
    static std::vector<T*> Placed() {
        return engine::FindObjectsOfType<T>();
    }

    void PlaceCreature(engine::Vector3 at) {
        StickmanDefender& c = *creature();
        c.transform().SetPosition(at);
        // A move the walk asked of the body last frame would take it back.
        if (auto* body = c.GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(engine::vec3::zero);
            body->MovePosition(at);
        }
        test.Step();
    }
    // Steers toward `goal` with the joystick's input until `done` or `seconds` have passed.
    bool WalkTo(engine::Vector3 goal, float seconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) break;
            engine::Vector3 to = goal - creature()->transform().position();
            to.y = 0;
            const float length = glm::length(to);
            const engine::Vector2 input = length > 0.05f ? engine::Vector2(to.x, to.z) / length : engine::Vector2(0);
            CharacterManager::get()->Move(input);
            test.Step();
        }
        CharacterManager::get()->Move(0, 0);
        return done();
    }

    // Every wave now, so that everything the file places stands in the level.
    void SpawnEveryWave() {
        for (size_t i = 0; i < level().levelWaves.size(); ++i) enemies().SpawnNextWave();
        test.Advance(1.2f);
    }
    // A spot a few metres from `gunner` on the ground, free, and in its line of fire (nothing solid between
    // its gun and the creature's chest): a gunner behind a crate has its shots stopped by the crate, as a
    // player would see. Before it, else to a side, else behind.
    engine::Vector3 ClearSpotFacing(const StickmanEnemy& gunner) {
        const engine::Transform& self = creature()->transform();
        const auto foreign = [&](const engine::Collider* collider) {
            return collider && !collider->transform().IsChildOf(self) &&
                   !collider->transform().IsChildOf(gunner.transform());
        };
        const engine::Vector3 at = gunner.transform().position();
        const engine::Vector3 gun = at + engine::Vector3(0, 1.1f, 0);
        for (float degrees : {180.0f, 135.0f, 225.0f, 90.0f, 270.0f, 0.0f}) {
            const engine::Vector3 spot = at + engine::AngleAxis(degrees, engine::vec3::up) * engine::Vector3(0, 0, 3.5f);
            const engine::Vector3 chest = spot + engine::Vector3(0, 0.9f, 0);
            if (!engine::Physics::Raycast(spot + engine::vec3::up, engine::vec3::down, 2.0f,
                                          engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore))
                continue;
            const auto touching = engine::Physics::OverlapSphere(chest, 0.45f, engine::Physics::kAllLayers,
                                                                 engine::QueryTriggerInteraction::Ignore);
            if (std::any_of(touching.begin(), touching.end(), foreign)) continue;
            const auto between = engine::Physics::RaycastAll(gun, glm::normalize(chest - gun), glm::distance(chest, gun),
                                                             engine::Physics::kAllLayers,
                                                             engine::QueryTriggerInteraction::Ignore);
            if (std::any_of(between.begin(), between.end(), [&](const auto& hit) { return foreign(hit.collider); }))
                continue;
            return {spot.x, 0.1f, spot.z};
        }
        return {at.x, 0.1f, at.z - 3.5f};
    }

    // A hand on the joystick that heads for the finish line and steps aside when something holds the
    // creature up. A fighting hand lets go while an enemy is in the creature's reach, so that it shoots
    // (the creature shoots only while it is not steered). True when the level ended.
    bool RunForTheFinish(float seconds, bool fights) {
        const engine::Vector3 finish = FinishLine()->transform().position();
        float lastZ = creature()->transform().position().z;
        int stuckFrames = 0, asideFrames = 0;
        float side = 1;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !GameManager::get()->GameEnded(); ++frame) {
            StickmanDefender& c = *creature();
            const engine::Vector3 at = c.transform().position();
            // The nearest guard of the shut gate ahead, walked up to until it is well within reach (archers
            // keep their distance); the enemies beyond the gate wait.
            const GuardedGate* gate = nullptr;
            for (const GuardedGate* g : Placed<GuardedGate>())
                if (!g->isOpen() && g->transform().position().z > at.z &&
                    (!gate || g->transform().position().z < gate->transform().position().z))
                    gate = g;
            const StickmanEnemy* guard = nullptr;
            const auto flat = [&](const StickmanEnemy* e) {
                const engine::Vector3 to = e->transform().position() - at;
                return glm::length(engine::Vector2(to.x, to.z));
            };
            for (const StickmanEnemy* e : LivingEnemies())
                if (gate && (gate->opensAfterWave < 0 || e->transform().position().z < gate->transform().position().z) &&
                    (!guard || flat(e) < flat(guard)))
                    guard = e;
            // With the way open it runs on past whatever is left.
            const bool guardInReach = guard && flat(guard) < 0.8f * c.attackRange;
            engine::Vector2 input{std::clamp(finish.x - at.x, -1.0f, 1.0f), 1};
            if (fights && guard) {
                const engine::Vector3 to = guard->transform().position() - at;
                input = {to.x, to.z};
            }
            if (frame % 45 == 0) {
                stuckFrames = at.z - lastZ < 0.3f ? stuckFrames + 1 : 0;
                lastZ = at.z;
                if (stuckFrames > 0 && asideFrames <= 0) {
                    asideFrames = 50;
                    // Toward the middle of the course when off it (where the bridges lead), else the other way.
                    side = at.x > 1 ? -1.0f : at.x < -1 ? 1.0f : -side;
                }
            }
            if (asideFrames-- > 0) input = {side, 0.2f};
            if (fights && guardInReach) input = {0, 0};
            CharacterManager::get()->Move(glm::length(input) > 0 ? glm::normalize(input) : input);
            test.Step();
        }
        CharacterManager::get()->Move(0, 0);
        return GameManager::get()->GameEnded();
    }
    OnDefenderEnterTrigger* FinishLine() {
        for (OnDefenderEnterTrigger* trigger : Placed<OnDefenderEnterTrigger>())
            if (trigger->isFinishLine) return trigger;
        return nullptr;
    }

    static bool Armed(const StickmanEnemy& enemy) {
        return enemy.gameObject().GetComponentInChildren<SimpleShootingWeapon>(true) ||
               enemy.gameObject().GetComponentInChildren<ShootingWeapon>(true);
    }
    std::vector<StickmanEnemy*> LivingEnemies() {
        std::vector<StickmanEnemy*> living;
        for (const auto& enemy : enemies().currentEnemyStickmans)
            if (enemy && !enemy->isDead) living.push_back(enemy.get());
        return living;
    }
};

TEST_P(ShippedLevel, DoesWhatItsFilePromises) {
    // Spawners wait for the fight: nothing of theirs while the player is still on the draw screen.
    if (!Placed<AutomaticEnemySpawner>().empty()) {
        test.Advance(12);
        for (const AutomaticEnemySpawner* spawner : Placed<AutomaticEnemySpawner>())
            EXPECT_EQ(spawner->aliveEnemies(), 0) << "before the fight";
        LoadTemplate(GetParam() - 1);  // the start screen afresh for the hand
    }
    SendCreature();
    if (HasFatalFailure()) return;
    const auto spawners = Placed<AutomaticEnemySpawner>();
    StickmanDefender& c = *creature();
    // The probes jump to and fro along the course: the wall that keeps a player from walking back would
    // stand in the way of a jump back.
    engine::FindObjectOfType<CameraController>()->backBlockingEnabled = false;
    c.regeneratesHealth = false;
    c.maxHealth = c.health = 10000;  // it stands through every probe

    if (!spawners.empty()) {
        test.Advance(40);
        for (const AutomaticEnemySpawner* spawner : spawners) {
            EXPECT_GT(spawner->aliveEnemies(), 0) << "the spawner sends fighters once the fight is on";
            EXPECT_LE(spawner->aliveEnemies(), spawner->maxEnemies);
        }
        for (AutomaticEnemySpawner* spawner : spawners) engine::Destroy(&spawner->gameObject());
    }

    // What the file places, visited from the start of the course on (the creature cannot be put back
    // behind the bottom of the screen): every gunner hurts it, stood in its line of fire with every blow
    // and trap off (gunners are kept alive and in place for it); every money block opens under its body;
    // every key is collected by walking into it.
    SpawnEveryWave();
    for (KillerTrigger* trap : Placed<KillerTrigger>()) trap->gameObject().SetActive(false);
    struct Probe {
        float z;
        std::function<void()> run;
    };
    std::vector<Probe> probes;
    for (StickmanEnemy* enemy : LivingEnemies()) {
        if (enemy->triggersWinLevelAfterDeath) continue;
        if (!Armed(*enemy)) {
            enemy->DecreaseHealth(10000);
            continue;
        }
        enemy->invincible = true;
        enemy->movesTowardsTarget = false;
        engine::Ref<StickmanEnemy> gunner(enemy);
        probes.push_back({enemy->transform().position().z, [&, gunner] {
                              if (!gunner) return;
                              PlaceCreature(ClearSpotFacing(*gunner));
                              const float before = c.health;
                              for (int frame = 0; frame < 60 * 12 && c.health >= before; ++frame) test.Step();
                              EXPECT_LT(c.health, before) << gunner->gameObject().name << " at z "
                                                          << gunner->transform().position().z
                                                          << " never hurt the creature";
                              gunner->DecreaseHealth(10000);
                          }});
    }
    for (const auto& enemy : enemies().currentEnemyStickmans)
        if (enemy) enemy->attackEnabled = false;
    for (MoneyBlock* block : Placed<MoneyBlock>()) {
        engine::Ref<MoneyBlock> ref(block);
        const engine::Vector3 at = block->transform().position();
        probes.push_back({at.z, [&, ref, at] {
                              PlaceCreature({at.x, 0.1f, at.z - 3});
                              EXPECT_TRUE(WalkTo(at, 4, [&] { return !ref || !ref->gameObject().activeInHierarchy(); }))
                                  << "the money block at z " << at.z << " did not open";
                          }});
    }
    for (ChestKey* key : Placed<ChestKey>()) {
        const engine::Vector3 at = key->transform().position();
        probes.push_back({at.z, [&, at] {
                              const int held = KeyPanelController::StoredKeys();
                              PlaceCreature({at.x, 0.1f, at.z - 3});
                              EXPECT_TRUE(WalkTo({at.x, 0, at.z + 1}, 4,
                                                 [&] { return KeyPanelController::StoredKeys() > held; }))
                                  << "the key at z " << at.z << " was not collected";
                          }});
    }
    std::stable_sort(probes.begin(), probes.end(), [](const Probe& a, const Probe& b) { return a.z < b.z; });
    test.Advance(0.5f);
    for (const Probe& probe : probes) probe.run();
    test.Advance(0.5f);

    // The finish line or the boss ends it as won.
    StickmanEnemy* boss = nullptr;
    for (StickmanEnemy* enemy : LivingEnemies())
        if (enemy->triggersWinLevelAfterDeath) boss = enemy;
    if (boss) {
        boss->DecreaseHealth(10000);
        test.Advance(1.5f);
        auto* loot = engine::FindObjectOfType<BossLootController>();
        const bool offered = loot && loot->getItButton && loot->getItButton->gameObject().activeInHierarchy();
        EXPECT_TRUE(GameManager::get()->GameEnded() || offered) << "the boss fell and nothing came of it";
        return;
    }
    OnDefenderEnterTrigger* finish = FinishLine();
    ASSERT_NE(finish, nullptr) << "neither a finish line nor a boss ends this level";
    // Split-offs of the blobs killed above, and what spawners sent, hold their gates shut.
    enemies().KillAllEnemies();
    test.Advance(1.5f);
    const engine::Vector3 line = finish->transform().position();
    PlaceCreature({0, 0.1f, line.z - 3});
    EXPECT_TRUE(WalkTo({0, 0, line.z + 2}, 4, [] { return GameManager::get()->GameEnded(); }))
        << "crossing the finish line did not end the level";
    EXPECT_FALSE(LevelDrawPhases::lostLastGame);
}

class ShippedFight : public ShippedLevel {};

TEST_P(ShippedFight, RunningPastTheFightEndsAtAShutGateAndFightingOpensTheWay) {
    SendCreature();
    if (HasFatalFailure()) return;
    StickmanDefender& c = *creature();
    c.regeneratesHealth = false;
    c.maxHealth = c.health = 10000;  // it stands through both runs: only the way decides
    ASSERT_NE(FinishLine(), nullptr);
    const auto gates = Placed<GuardedGate>();
    ASSERT_FALSE(gates.empty()) << "nothing on the way makes the fight matter";
    float firstGate = 1e9f;
    for (const GuardedGate* gate : gates) firstGate = std::min(firstGate, gate->transform().position().z);

    EXPECT_FALSE(RunForTheFinish(40, false)) << "holding forward without shooting reached the finish";
    EXPECT_LT(c.transform().position().z, firstGate) << "the creature got past the first gate unfought";
    for (const GuardedGate* gate : gates) EXPECT_FALSE(gate->isOpen());

    EXPECT_TRUE(RunForTheFinish(150, true)) << "fighting did not bring the creature to the end, stopped at z "
                                             << c.transform().position().z;
    EXPECT_FALSE(LevelDrawPhases::lostLastGame);
}

INSTANTIATE_TEST_SUITE_P(FightTemplates, ShippedFight, ::testing::ValuesIn(FightLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(EveryTemplate, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game
