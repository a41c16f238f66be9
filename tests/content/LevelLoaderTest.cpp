/*
 * Loads level files through LevelLoader and checks both the levels that result and the messages
 * for files that are refused. Part of the tests write small JSON files into a temporary data
 * folder and load that folder; the rest load the shipped levels and check properties of the whole
 * set, such as which enemies occur or how early keys come. Loaded levels are template objects held
 * in the test world's templates scene, so a test can inspect them directly or instantiate one into
 * a running scene. Log lines serve as evidence where the loader accepts a file but has something
 * to say about it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <typeinfo>

#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "content/ui/ShopItems.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/PremadeWeapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/AutomaticEnemySpawner.h"
#include "game/combat/CrateController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/ShootingWeapon.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/StickmanEnemyAerial.h"
#include "game/combat/StickmanEnemyBlob.h"
#include "game/combat/StickmanEnemyJumper.h"
#include "game/combat/StickmanEnemyPusher.h"
#include "game/combat/StickmanEnemyShooter.h"
#include "game/combat/ThrowableWeapon.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponCollect.h"
#include "game/course/TargetController.h"
#include "game/level/BossLevelView.h"
#include "game/level/GameManager.h"
#include "game/rewards/ChestKey.h"
#include "game/rewards/MoneyBlock.h"
#include "support/TestWorld.h"

using game::LevelLoader;

namespace {

// GoogleTest constructs a new fixture object for each TEST_F, so the world and its templates scene
// are not carried over from one test to the next.
class LevelFiles : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement and the
    // file is complete before any load. The returned path is what the expected error messages
    // start with.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto folder = test.dataDir() / "levels";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    // Loads the same folder that Write fills, so a test has to write its files first. Templates
    // land in the test world's own templates scene.
    LevelLoader::Result LoadWritten() {
        return LevelLoader::LoadFolder(test.dataDir() / "levels", test.world().templates());
    }
    TestWorld test;
};

}  // namespace

TEST_F(LevelFiles, ShippedLevelsAllLoadAndCoverEveryKind) {
    const auto result =
        LevelLoader::LoadFolder(game::ShippedContentPath() / "levels", test.world().templates());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_GE(result.levels.size(), 10u);
    std::set<game::LevelKind> kinds;
    // Each flag records that at least one level has the feature; the loop only ever turns them on,
    // and they are judged together after it.
    bool weaponLevel = false, keepLose = false, notKeepLose = false, withoutWaves = false;
    for (const auto& level : result.levels) {
        const std::string& name = level->gameObject().name;
        kinds.insert(level->kind);
        const auto* boss = dynamic_cast<const game::BossLevelView*>(level.get());
        // Holds in both directions: a boss level must be a BossLevelView, and a level of another
        // kind must not be one.
        EXPECT_EQ(boss != nullptr, level->kind == game::LevelKind::BOSS) << name;
        if (boss) {
            EXPECT_FALSE(boss->bossLoot.empty()) << name;
            // Loot is either a coin amount or a shop weapon. "250" has no character outside the
            // digits, so the search gives npos and it passes as coins; "Weapon_Axe" stops at its
            // first letter and must be a known weapon. An empty string would also pass the digit
            // test, which is why emptiness is checked first.
            EXPECT_TRUE(boss->bossLoot.find_first_not_of("0123456789") == std::string::npos ||
                        game::IsShopWeapon(boss->bossLoot))
                << name << ": " << boss->bossLoot;
        }
        // The kind is stated; the multiplier is the reward, which bonus and special levels fix.
        if (level->kind == game::LevelKind::BONUS) {
            EXPECT_EQ(level->levelRewardMultiplier, 5) << name;
        }
        if (level->kind == game::LevelKind::SPECIAL) {
            EXPECT_EQ(level->levelRewardMultiplier, 4) << name;
        }
        // 5 and 4 belong to bonus and special levels, so a normal level carrying either would
        // contradict its stated kind.
        if (level->kind == game::LevelKind::NORMAL) {
            EXPECT_NE(level->levelRewardMultiplier, 5) << name;
            EXPECT_NE(level->levelRewardMultiplier, 4) << name;
        }
        weaponLevel |= level->drawWeapon;
        (level->isKeepLoseLevel ? keepLose : notKeepLose) = true;
        withoutWaves |= level->levelWaves.empty();
    }
    // Comparing the whole set means a missing kind fails, and so would a kind that is not listed
    // here.
    EXPECT_EQ(kinds, (std::set<game::LevelKind>{game::LevelKind::NORMAL, game::LevelKind::BONUS,
                                                game::LevelKind::SPECIAL, game::LevelKind::BOSS}));
    EXPECT_TRUE(weaponLevel && keepLose && notKeepLose && withoutWaves);
}

// Writes one valid file and many refused ones, loads them together, then compares the errors by
// index. The number at the start of each file name fixes the order, so a new bad file needs its
// entry at the matching place in the expected list.
TEST_F(LevelFiles, BadFilesAreReportedWithPathAndFieldAndTheRestStillLoad) {
    Write("01-good.json", R"({"name": "Good", "kind": "normal", "weaponDamageMultiplier": 2.5,
        "objects": [{"type": "target", "position": [0, 1, 5]}]})");
    const auto noKind = Write("02-no-kind.json", R"({"name": "No kind"})");
    const auto badPosition =
        Write("03-bad-position.json",
              R"({"name": "Bad", "kind": "bonus", "objects": [{"type": "coin", "position": [1, 2]}]})");
    const auto badType =
        Write("04-bad-type.json", R"({"name": "Typed", "kind": "normal", "levelReward": "lots"})");
    const auto garbage = Write("05-garbage.json", "{ not json");
    // A normal level may not claim 5, the multiplier that bonus levels carry.
    const auto wrongMultiplier =
        Write("06-multiplier.json", R"({"name": "M", "kind": "normal", "levelRewardMultiplier": 5})");
    // Extents the physics and navigation builds cannot hold are refused before anything is built.
    const auto hugeFloor = Write("07-huge-floor.json", R"({"name": "H", "kind": "normal",
        "objects": [{"type": "floor", "position": [0, -0.5, 0], "size": [2000, 1, 2000]}]})");
    // The coin at index 0 is fine, so the error must name objects[1]. 1e30 still fits a float,
    // which is why this is refused for its extent and not for its number range.
    const auto farAway = Write("08-far-away.json", R"({"name": "F", "kind": "normal",
        "objects": [{"type": "coin", "position": [0, 1, 5]}, {"type": "wall", "position": [0, 0, 1e30]}]})");
    const auto farSpawn = Write("09-far-spawn.json", R"({"name": "S", "kind": "normal",
        "waves": [{"spawnPoint": [-1e6, 0, 0]}]})");
    // 1e39 is above the largest float, about 3.4e38, so it would become infinite if narrowed. The
    // message is therefore about the float range.
    const auto infiniteTurn = Write("10-infinite-turn.json", R"({"name": "T", "kind": "normal",
        "objects": [{"type": "wall", "position": [0, 0, 1], "rotationY": 1e39}]})");

    // Rejected by a field read once the level's object exists: what was built must go as well.
    const auto badLoot =
        Write("11-bad-loot.json", R"({"name": "Boss", "kind": "boss", "bossLoot": 5, "levelReward": 1})");
    const auto badFlag = Write("12-bad-flag.json", R"({"name": "Flag", "kind": "normal", "drawWeapon": 1})");
    // The first squad names a real template, so the reported index has to be 1, not just the wave.
    const auto unknownEnemy = Write("13-enemy.json", R"({"name": "E", "kind": "normal", "waves": [
        {"spawnPoint": [0, 0, 9], "squads": [{"enemyType": "StickmanEnemy"}, {"enemyType": "Dragon"}]}]})");
    const auto unknownSpawned = Write("14-spawner.json", R"({"name": "S", "kind": "normal", "objects": [
        {"type": "enemySpawner", "position": [0, 0, 9], "enemyType": "Ghost"}]})");
    // Items are named by their shop button's item name, and only items that have a button.
    const auto shortLootName =
        Write("15-loot-name.json", R"({"name": "Boss", "kind": "boss", "bossLoot": "Axe", "levelReward": 1})");
    const auto colourLoot = Write("16-loot-colour.json",
                                  R"({"name": "Boss", "kind": "boss", "bossLoot": "Color_Gold", "levelReward": 1})");
    const auto negativeLoot =
        Write("17-loot-negative.json", R"({"name": "Boss", "kind": "boss", "bossLoot": "-50", "levelReward": 1})");
    const auto pickupName = Write("18-pickup.json", R"({"name": "P", "kind": "normal", "objects": [
        {"type": "coin", "position": [0, 1, 5]}, {"type": "weaponPickup", "weapon": "Hammer", "position": [0, 1, 9]}]})");
    // Content placed where it cannot work.
    const std::string course = R"({"type": "floor", "position": [0, -0.5, 10], "size": [12, 1, 20]},
        {"type": "target", "position": [0, 1, 18], "size": [2, 2, 2]})";
    // The second wave spawns at z = 18, within the target's 17 to 19. The first wave, at z = 5, is
    // clear of it, so the error names waves[1].
    const auto buriedTurret = Write("19-buried-turret.json", R"({"name": "T", "kind": "normal", "objects": [)" +
        course + R"(], "waves": [{"spawnPoint": [0, 0, 5]},
        {"spawnPoint": [0, 0, 18], "squads": [{"enemyType": "StickmanEnemyShooter"}]}]})");
    // Two blocks that differ only in height: the one at y = 1 is accepted as index 2, the one at y
    // = 6 is refused as index 3.
    const auto highBlock = Write("20-high-block.json", R"({"name": "B", "kind": "normal", "objects": [)" +
        course + R"(, {"type": "moneyBlock", "position": [0, 1, 8]}, {"type": "moneyBlock", "position": [0, 6, 8]}]})");
    // The key at x = 4 units along z on the centre line is accepted; the one at x = 9 lies beyond
    // the floor's edge at x = 6 and is reported as objects[3].
    const auto farKey = Write("21-far-key.json", R"({"name": "K", "kind": "normal", "objects": [)" + course +
        R"(, {"type": "key", "position": [0, 0.8, 4]}, {"type": "key", "position": [9, 0.8, 4]}]})");
    const auto keyInTarget = Write("22-key-in-target.json", R"({"name": "K", "kind": "normal", "objects": [)" +
        course + R"(, {"type": "key", "position": [0, 0.8, 18]}]})");
    // Counts a level cannot hold: refused like the extents, before anything is built for them.
    const auto hugeSquad = Write("23-huge-squad.json", R"({"name": "E", "kind": "normal", "waves": [
        {"spawnPoint": [0, 0, 9], "squads": [{"enemyType": "StickmanEnemy", "enemyCount": 1000000000}]}]})");
    std::string squads;
    // Each squad of 50 is allowed by itself. Ten of them reach exactly 500, which is still
    // accepted, so the eleventh, squads[10], is the one reported at 550. The separator is made a
    // std::string because two character literals cannot be joined with +.
    for (int i = 0; i < 11; ++i) squads += std::string(i ? ", " : "") + R"({"enemyType": "StickmanEnemy", "enemyCount": 50})";
    const auto manySquads = Write("24-many-squads.json", R"({"name": "E", "kind": "normal", "waves": [
        {"spawnPoint": [0, 0, 9], "squads": [)" + squads + "]}]}");
    // This count does not fit in 32 bits, yet the expected message repeats it in full, so it has
    // to be compared with the limit before it is narrowed.
    const auto hardTarget = Write("25-hard-target.json", R"({"name": "H", "kind": "normal", "objects": [
        {"type": "target", "position": [0, 1, 5], "hitsToDestroy": 1000000000000}]})");
    const auto crowdedSpawner = Write("26-crowded-spawner.json", R"({"name": "S", "kind": "normal", "objects": [
        {"type": "enemySpawner", "position": [0, 0, 9], "enemyType": "StickmanEnemy", "maxEnemies": 20000}]})");
    const auto negativeReward =
        Write("27-negative-reward.json", R"({"name": "R", "kind": "normal", "levelReward": -10})");
    const auto noDamage =
        Write("28-no-damage.json", R"({"name": "D", "kind": "normal", "weaponDamageMultiplier": 0})");
    const auto negativeDamage =
        Write("29-negative-damage.json", R"({"name": "D", "kind": "normal", "weaponDamageMultiplier": -1.5})");
    std::string coins;
    // 1001 elements is one more than the limit of 1000, and each coin is valid by itself, so only
    // the length of the list can be at fault.
    for (int i = 0; i < 1001; ++i) coins += std::string(i ? ", " : "") + R"({"type": "coin", "position": [0, 1, 5]})";
    const auto longList = Write("30-long-list.json", R"({"name": "L", "kind": "normal", "objects": [)" + coins + "]}");
    // Waves are counted from 0, so a level with one wave has only wave 0 and a gate waiting for
    // wave 1 could not open.
    const auto gatePastWaves = Write("31-gate-wave.json", R"({"name": "G", "kind": "normal",
        "waves": [{"spawnPoint": [0, 0, 9]}], "objects": [{"type": "gate", "position": [0, 0, 12], "opensAfterWave": 1}]})");
    // With -1 the gate waits for no wave, which leaves kills as its only condition. None is given,
    // so the error is reported on opensAfterKills, a field the file does not contain.
    const auto gateHeldByNothing = Write("32-gate-free.json", R"({"name": "G", "kind": "normal",
        "objects": [{"type": "gate", "position": [0, 0, 12], "opensAfterWave": -1}]})");
    const auto flatGate = Write("33-gate-flat.json", R"({"name": "G", "kind": "normal", "waves": [{"spawnPoint": [0, 0, 9]}],
        "objects": [{"type": "gate", "position": [0, 0, 12], "size": [12, 0, 0.4]}]})");

    // The enemy templates that level files name are shared by every level, not part of one; so are the
    // bursts that keys and blocks leave behind, built with the first of them.
    game::EnemyTemplates::Types();
    // This early load exists for its side effect on the templates scene; its errors are dropped
    // because the same file is loaded and checked again with the folder.
    std::vector<std::string> ignored;
    EXPECT_EQ(game::LevelLoader::LoadFile(highBlock, test.world().templates(), ignored), nullptr);
    // Carries out the destroy of the level just rejected. Without this step its root could still
    // be in the snapshot taken next, and the later comparison would expect an object that is gone.
    test.Step();
    // Snapshot of the shared roots that may remain after the folder is loaded.
    std::vector<engine::GameObject*> kept = test.world().templates().GetRootGameObjects();
    const auto result = LoadWritten();
    ASSERT_EQ(result.levels.size(), 1u);
    EXPECT_EQ(result.levels[0]->gameObject().name, "Good");
    EXPECT_FLOAT_EQ(result.levels[0]->weaponDamageMultiplier, 2.5f);
    test.Step();  // carries out the destroys of rejected templates
    // The good level is the only root the folder load may add. The comparison is of ordered lists,
    // so it is appended after the roots that were there before.
    kept.push_back(&result.levels[0]->gameObject());
    EXPECT_EQ(test.world().templates().GetRootGameObjects(), kept);
    EXPECT_EQ(result.levels[0]->gameObject().GetComponentsInChildren<game::TargetController>(true).size(),
              1u);
    // Pairs each path with the text that must follow it directly. Only the beginning of a message
    // is compared, so ": not valid JSON" leaves room for parser details, and the multiplier entry
    // fixes the field but not the wording after it.
    const std::vector<std::pair<std::filesystem::path, std::string>> expected = {
        {noKind, ": kind: missing"},
        {badPosition, ": objects[0].position: expected an array of 3 numbers"},
        {badType, ": levelReward: expected an integer"},
        {garbage, ": not valid JSON"},
        {wrongMultiplier, ": levelRewardMultiplier: "},
        {hugeFloor, ": objects[0].size: 2000 m: positions and sizes are limited to ±1000 m"},
        {farAway, ": objects[1].position: 1e+30 m: positions and sizes are limited to ±1000 m"},
        {farSpawn, ": waves[0].spawnPoint: -1000000.0 m: positions and sizes are limited to ±1000 m"},
        {infiniteTurn, ": objects[0].rotationY: expected a number within the float range"},
        {badLoot, ": bossLoot: expected a string"},
        {badFlag, ": drawWeapon: expected true or false"},
        {unknownEnemy, ": waves[0].squads[1].enemyType: no enemy template named 'Dragon'"},
        {unknownSpawned, ": objects[0].enemyType: no enemy template named 'Ghost'"},
        {shortLootName, ": bossLoot: no shop weapon named 'Axe'"},
        {colourLoot, ": bossLoot: no shop weapon named 'Color_Gold'"},
        {negativeLoot, ": bossLoot: a coin loot is a whole number from 1 to 2147483647"},
        {pickupName, ": objects[1].weapon: no shop weapon named 'Hammer'"},
        {buriedTurret, ": waves[1].squads[0]: a gunner stands with its muzzles inside the target of objects[1]"},
        {highBlock, ": objects[3].position: a money block nobody can reach"},
        {farKey, ": objects[3].position: a key off the course"},
        {keyInTarget, ": objects[2].position: a key inside the target of objects[1]"},
        {hugeSquad, ": waves[0].squads[0].enemyCount: 1000000000 is more than a level holds (at most 50)"},
        {manySquads, ": waves[0].squads[10].enemyCount: the level's squads hold more than 500 enemies in all"},
        {hardTarget, ": objects[0].hitsToDestroy: 1000000000000 is more than a level holds (at most 1000)"},
        {crowdedSpawner, ": objects[0].maxEnemies: 20000 is more than a level holds (at most 50)"},
        {negativeReward, ": levelReward: a reward is 0 coins or more"},
        {noDamage, ": weaponDamageMultiplier: a damage multiplier is above 0"},
        {negativeDamage, ": weaponDamageMultiplier: a damage multiplier is above 0"},
        {longList, ": objects: 1001 elements are more than a level holds (at most 1000)"},
        {gatePastWaves, ": objects[0].opensAfterWave: no wave 1 in a level of 1 waves"},
        {gateHeldByNothing, ": objects[0].opensAfterKills: a gate that no wave holds needs kills to open"},
        {flatGate, ": objects[0].size: a gate's width, height and depth are above 0"},
    };
    // Must stop the test when the counts differ, since the loop indexes both lists by the same i
    // and would otherwise run past the shorter one.
    ASSERT_EQ(result.errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(result.errors[i].starts_with(expected[i].first.string() + expected[i].second))
            << result.errors[i];
}

// One file holds a valid pickup and two objects of the same unknown type. The unknown ones are
// skipped with a log line and do not make the level fail.
TEST_F(LevelFiles, WeaponPickupsHoldTheirShopWeaponAndUnknownTypesAreLoggedOncePerFile) {
    Write("01-pickups.json", R"({"name": "Pickups", "kind": "normal", "objects": [
        {"type": "weaponPickup", "weapon": "Weapon_Axe", "position": [0, 0, 1]},
        {"type": "spaceship", "position": [0, 0, 2]},
        {"type": "spaceship", "position": [0, 0, 3]}]})");
    const auto result = LoadWritten();
    ASSERT_EQ(result.levels.size(), 1u);
    const auto pickups = result.levels.front()->gameObject().GetComponentsInChildren<game::WeaponCollect>(true);
    // Fatal on purpose, as the lines below take front() and dereference its weapon type.
    ASSERT_EQ(pickups.size(), 1u);
    ASSERT_TRUE(pickups.front()->weaponType);
    // It becomes the bare-handed shot, thrown at that shot's scale: its model is grown to match, so the
    // axe flies at the size it has in a hand.
    const engine::GameObject& axe = game::PremadeWeapons::Find("Weapon_Axe")->gameObject();
    const engine::GameObject& thrown = *pickups.front()->weaponType;
    ASSERT_NE(thrown.GetComponent<game::ThrowableWeapon>(), nullptr);
    // The loop below reads the same child index on both objects, so equal counts are a
    // precondition for it.
    ASSERT_EQ(thrown.transform().children().size(), axe.transform().children().size());
    // Child scale times shot scale must give back the scale of the axe in hand. If the shot scale
    // were 0.5 and an axe part had scale 1, the thrown part would need scale 2.
    for (size_t i = 0; i < axe.transform().children().size(); ++i)
        EXPECT_NEAR(thrown.transform().children()[i]->localScale().y * game::StickmanDefender::kDefaultShotScale,
                    axe.transform().children()[i]->localScale().y, 1e-5f);
    // Two spaceships, one line: the message is given per type and file, not per object.
    EXPECT_EQ(engine::Log::Count("skipping objects of unknown type 'spaceship'"), 1u);
    EXPECT_NE(engine::Log::Lines().back().text.find("01-pickups.json"), std::string::npos);
}

// A negative count is not an error. The row stays in the list with a count of 0, so the rows after
// it keep their index, while the log shows the -2 from the file. The second row gives no count and
// gets 1.
TEST_F(LevelFiles, ARowOfNobodyIsKeptAndSaidWithItsPath) {
    Write("01-empty-row.json", R"({"name": "Rows", "kind": "normal", "waves": [{"spawnPoint": [0, 0, 9],
        "squads": [{"enemyType": "StickmanEnemy", "enemyCount": -2}, {"enemyType": "StickmanEnemy"}]}]})");
    const auto result = LoadWritten();
    ASSERT_EQ(result.levels.size(), 1u);
    const auto& squads = result.levels[0]->levelWaves.at(0).enemySquads;
    ASSERT_EQ(squads.size(), 2u);
    EXPECT_EQ(squads[0].enemyCount, 0);
    EXPECT_EQ(squads[1].enemyCount, 1);
    EXPECT_EQ(engine::Log::Count("waves[0].squads[0].enemyCount is -2; the row spawns nobody"), 1u);
}

// The folder is created but left empty, so this covers a folder that exists and holds no files,
// not a missing one.
TEST_F(LevelFiles, AFolderWithoutLevelsGivesAnEmptyList) {
    std::filesystem::create_directories(test.dataDir() / "levels");
    EXPECT_TRUE(LoadWritten().levels.empty());
}

TEST_F(LevelFiles, EveryShippedLevelStandsOnCollidersAndAWalkableMesh) {
    const auto result =
        LevelLoader::LoadFolder(game::ShippedContentPath() / "levels", test.world().templates());
    // The scene's setup does nothing, so the floor and mesh found below must come from the level
    // instantiated into it.
    test.world().scenes().RegisterScene(1, "Course", [](engine::Scene&) {});
    for (const auto& level : result.levels) {
        // Adds the level's name to any failure in this pass, since the checks themselves do not
        // say which level they concern.
        SCOPED_TRACE(level->gameObject().name);
        EXPECT_TRUE(test.world().scenes().LoadSceneNow(1));
        // Puts a copy of the template into the loaded scene; the template itself stays where the
        // loader put it.
        engine::Instantiate(level->gameObject());
        test.Step();
        engine::RaycastHit hit;
        // The ray starts at y = 5 and goes down 10 units, to y = -5. A floor with its top at 0 is
        // hit halfway, and the next check holds that height to within a millimetre.
        EXPECT_TRUE(engine::Physics::Raycast({0, 5, 5}, {0, -1, 0}, hit, 10)) << "no floor under the start";
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        engine::NavMeshHit onMesh;
        // Looks for the mesh within 1 unit of the same start point, because a collider under the
        // player does not by itself prove that agents can walk there.
        EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 5}, onMesh, 1.0f)) << "the start is not walkable";
    }
}

// Keys come early enough that a new player meets the chest room within the first ten levels.
TEST_F(LevelFiles, ShippedLevelsHoldThreeKeysWithinTheFirstTenLevels) {
    const auto result =
        LevelLoader::LoadFolder(game::ShippedContentPath() / "levels", test.world().templates());
    // At least one level is needed before a level index can be used as a subscript.
    ASSERT_FALSE(result.levels.empty());
    const auto templates = static_cast<int32_t>(result.levels.size());
    size_t keys = 0;
    for (int32_t played = 0; played < 10; ++played) {
        // Asks which level comes up after the given number of completions, with 0 for a new
        // player, so the ten passes follow the order of play and not the order of files. A level
        // that came up twice would have its keys counted twice.
        const int32_t index = game::GameManager::SimulateCompletions(played, templates).currentLevel;
        keys += result.levels[static_cast<size_t>(index)]->gameObject().GetComponentsInChildren<game::ChestKey>(true).size();
    }
    EXPECT_GE(keys, 3u);
    EXPECT_EQ(engine::Log::Count("'key' is placed as a shape"), 0u);
}

// Collects what occurs anywhere in the shipped set and compares it at the end, so a feature may
// sit in any level but cannot vanish from all of them.
TEST_F(LevelFiles, ShippedLevelsBringEveryEnemyKindAndEveryFightObject) {
    const auto result =
        LevelLoader::LoadFolder(game::ShippedContentPath() / "levels", test.world().templates());
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    std::set<std::string> kinds;
    bool boss = false, crate = false, moneyBlock = false, trap = false, spawner = false, chained = false;
    for (const auto& level : result.levels) {
        for (const game::EnemyWave& wave : level->levelWaves) {
            chained |= wave.startWithPreviousWave;
            for (const game::EnemySquad& squad : wave.enemySquads) {
                ASSERT_TRUE(squad.enemyType) << level->gameObject().name;
                const auto* enemy = squad.enemyType->GetComponent<game::StickmanEnemy>();
                ASSERT_NE(enemy, nullptr);
                // The pointer has the base type, but typeid on the dereferenced object gives its
                // actual class, so a jumper and a pusher are recorded separately.
                kinds.insert(typeid(*enemy).name());
                // Both parts are required: an enemy whose death wins the level counts only when it
                // stands in a level of the boss kind.
                boss |= enemy->triggersWinLevelAfterDeath && level->kind == game::LevelKind::BOSS;
                // The exact type comparison leaves out subclasses, so a StickmanEnemyShooter does
                // not count here. A plain StickmanEnemy with a shooting weapon adds "gun" beside
                // its class name, which makes the armed variant a kind of its own.
                if (typeid(*enemy) == typeid(game::StickmanEnemy) &&
                    squad.enemyType->GetComponentInChildren<game::ShootingWeapon>(true))
                    kinds.insert("gun");
            }
        }
        const engine::GameObject& root = level->gameObject();
        crate |= !root.GetComponentsInChildren<game::CrateController>(true).empty();
        moneyBlock |= !root.GetComponentsInChildren<game::MoneyBlock>(true).empty();
        trap |= !root.GetComponentsInChildren<game::KillerTrigger>(true).empty();
        spawner |= !root.GetComponentsInChildren<game::AutomaticEnemySpawner>(true).empty();
    }
    // The text that name() returns differs between compilers, so the expected names are taken from
    // typeid as well and not written out.
    const std::set<std::string> expected = {
        typeid(game::StickmanEnemy).name(),        typeid(game::StickmanEnemyAerial).name(),
        typeid(game::StickmanEnemyBlob).name(),    typeid(game::StickmanEnemyJumper).name(),
        typeid(game::StickmanEnemyPusher).name(),  typeid(game::StickmanEnemyShooter).name(),
        "gun"};
    // Equality works both ways: an enemy class added to the shipped levels fails here until it is
    // listed above.
    EXPECT_EQ(kinds, expected);
    EXPECT_TRUE(boss && crate && moneyBlock && trap && spawner && chained);
    // A file can load without an error and still leave such messages in the log, so an empty error
    // list is not enough.
    EXPECT_EQ(engine::Log::Count("has no template yet"), 0u);
    EXPECT_EQ(engine::Log::Count("'crate' is placed as a shape"), 0u);
    EXPECT_EQ(engine::Log::Count("'moneyBlock' is placed as a shape"), 0u);
}
