/*
 * Turns JSON level files into level objects in a store scene. LoadFolder lists and sorts the files
 * and hands each to LoadFile, which parses it and runs Build: the view with its settings first,
 * then the waves, then the course objects, and last a check of the whole course. The helpers
 * report a bad field by throwing LevelFieldError; LoadFile catches it, adds a line to the shared
 * error list and destroys whatever view was already made. One bad file therefore does not stop the
 * others.
 */
#include "content/levels/LevelLoader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/levels/CourseChecks.h"
#include "content/levels/CourseObjects.h"
#include "content/levels/LevelFields.h"
#include "content/ui/ShopItems.h"
#include "content/templates/EnemyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundCues.h"
#include "game/course/BridgeAnimation.h"
#include "game/level/BossLevelView.h"

namespace game {
namespace {

// Bonus and special levels pay these reward multipliers, and only they do: a file gives them by "kind".
constexpr int32_t BONUS_MULTIPLIER = 5;
constexpr int32_t SPECIAL_MULTIPLIER = 4;

// The match is exact, so "Boss" is refused like any other unknown word.
LevelKind KindOf(const std::string& kind) {
    if (kind == "normal") return LevelKind::NORMAL;
    if (kind == "bonus") return LevelKind::BONUS;
    if (kind == "special") return LevelKind::SPECIAL;
    if (kind == "boss") return LevelKind::BOSS;
    throw LevelFieldError("kind", "expected \"normal\", \"bonus\", \"special\" or \"boss\"");
}

// For bonus and special levels the file's own "levelRewardMultiplier" is not even read. The other
// kinds default to 3 and may not use 4 or 5, so those two values stay tied to their kinds.
int32_t MultiplierOf(LevelKind kind, const LevelFields& root) {
    if (kind == LevelKind::BONUS) return BONUS_MULTIPLIER;
    if (kind == LevelKind::SPECIAL) return SPECIAL_MULTIPLIER;
    const int32_t multiplier = root.Int("levelRewardMultiplier", 3);
    if (multiplier == BONUS_MULTIPLIER || multiplier == SPECIAL_MULTIPLIER)
        throw LevelFieldError("levelRewardMultiplier", "5 and 4 mark bonus and special levels; use \"kind\"");
    return multiplier;
}

// Appends one EnemyWave per element, in file order. The enemy total runs across all waves, not per
// wave: ten squads of 50 reach 500 and pass, and one more enemy throws.
void ReadWaves(const LevelFields& root, LevelView& view, const std::string& file) {
    int waveNumber = 0;
    int enemies = 0;
    for (const LevelFields& waveFields : root.Objects("waves")) {
        EnemyWave wave;
        wave.className = waveFields.String("className", wave.className);
        wave.startWithPreviousWave = waveFields.Bool("startWithPreviousWave", false);
        engine::GameObject& spawnPoint = *engine::GameObject::Create(
            "SpawnPoint " + std::to_string(++waveNumber), *view.gameObject().scene());
        // Parented before the local position and rotation are set, so the file's coordinates are
        // relative to the level's root. This also makes spawn points children of the root, ahead
        // of the course objects that Build places.
        spawnPoint.transform().SetParent(&view.transform(), false);
        spawnPoint.transform().SetLocalPosition(waveFields.RequiredVec3("spawnPoint"));
        spawnPoint.transform().SetLocalRotation(engine::Euler(0, waveFields.Float("rotationY", 0), 0));
        wave.spawnPoint = &spawnPoint.transform();
        for (const LevelFields& squadFields : waveFields.Objects("squads")) {
            EnemySquad squad;
            const std::string enemyType = squadFields.RequiredString("enemyType");
            squad.enemyType = EnemyTemplates::Find(enemyType);
            if (!squad.enemyType)
                throw LevelFieldError(squadFields.path() + ".enemyType",
                                      "no enemy template named '" + enemyType + "'");
            squad.enemyCount = squadFields.Count("enemyCount", 1, kMaxRowEnemies);
            // A row of nobody is kept (the next rows keep their places) but said, as it is surely a slip.
            if (squad.enemyCount <= 0) {
                engine::Log::Warning("Level file " + file + ": " + squadFields.path() + ".enemyCount is " +
                                     std::to_string(squad.enemyCount) + "; the row spawns nobody");
                // Count caps only the upper end, so a value such as -3 can arrive here. Zeroing it
                // keeps it from lowering the running total below.
                squad.enemyCount = 0;
            }
            enemies += squad.enemyCount;
            if (enemies > kMaxLevelEnemies)
                throw LevelFieldError(squadFields.path() + ".enemyCount",
                                      "the level's squads hold more than " + std::to_string(kMaxLevelEnemies) +
                                          " enemies in all");
            wave.enemySquads.push_back(std::move(squad));
        }
        view.levelWaves.push_back(std::move(wave));
    }
}

// Empty (no loot), a whole number of coins above 0, or the item name of a shop weapon.
std::string BossLootOf(const LevelFields& root) {
    // Text that is a number from end to end is a coin loot: "250" is returned as it stands, while
    // "0" and "-5" throw. "12abc" stops the parse early, so it is looked up as a weapon name
    // instead.
    const std::string loot = root.String("bossLoot", "");
    if (loot.empty()) return loot;
    int64_t coins = 0;
    const auto [end, error] = std::from_chars(loot.data(), loot.data() + loot.size(), coins);
    if (error == std::errc{} && end == loot.data() + loot.size()) {
        if (coins <= 0 || coins > std::numeric_limits<int32_t>::max())
            throw LevelFieldError("bossLoot", "a coin loot is a whole number from 1 to 2147483647");
        return loot;
    }
    if (!IsShopWeapon(loot)) throw LevelFieldError("bossLoot", "no shop weapon named '" + loot + "'");
    return loot;
}

// The world box of what a builder placed under the level's root from child `first` on; a moving bridge's
// over the whole way it shuttles.
engine::Bounds PlacedBox(const engine::Transform& root, size_t first) {
    // The box starts as a point at the first object's position, not at the default box, so the
    // world origin is not drawn in and an object without a renderer still has a place. If the
    // builder added no child, the default box is returned.
    engine::Bounds box;
    bool any = false;
    const auto& children = root.children();
    for (size_t i = first; i < children.size(); ++i) {
        engine::GameObject& object = children[i]->gameObject();
        if (!any) box = engine::Bounds(object.transform().position(), engine::vec3::zero);
        any = true;
        for (const auto* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true))
            box.Encapsulate(renderer->bounds());
        if (const auto* bridge = object.GetComponent<BridgeAnimation>()) {
            // A copy of the box is shifted by the bridge's travel and merged in. A box from x -2
            // to 2 with an xMovement of 6 gives a copy from 4 to 8, and the merged box runs from
            // -2 to 8.
            engine::Bounds moved = box;
            moved.center.x += bridge->xMovement;
            box.Encapsulate(moved);
        }
    }
    return box;
}

// `out` is set as soon as the view exists, so that a field that fails later still lets the caller
// remove the half-built template.
LevelView& MakeView(const LevelFields& root, engine::Scene& store, const std::string& name, LevelView*& out) {
    // Kind and multiplier are read before the object is created, so an error in either leaves
    // nothing to remove.
    const LevelKind kind = KindOf(root.RequiredString("kind"));
    const int32_t multiplier = MultiplierOf(kind, root);
    engine::GameObject& object = *engine::GameObject::Create(name, store);
    // The copy placed in the game scene walks its floors and walls into a navigation mesh.
    object.AddComponent<engine::NavMeshSurface>();
    if (kind == LevelKind::BOSS) {
        auto* boss = object.AddComponent<BossLevelView>();
        out = boss;
        boss->bossLoot = BossLootOf(root);
        boss->OnBossArrived.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::BossArrived);
    } else {
        out = object.AddComponent<LevelView>();
    }
    LevelView* view = out;
    view->kind = kind;
    view->levelRewardMultiplier = multiplier;
    // The fallback for this and the following settings is the value the new view already holds, so
    // LevelView's own defaults apply and are not repeated here.
    view->playerCannotGoBack = root.Bool("playerCannotGoBack", view->playerCannotGoBack);
    view->drawCharacter = root.Bool("drawCharacter", view->drawCharacter);
    view->drawWeapon = root.Bool("drawWeapon", view->drawWeapon);
    view->levelReward = root.Int("levelReward", view->levelReward);
    if (view->levelReward < 0) throw LevelFieldError("levelReward", "a reward is 0 coins or more");
    view->isKeepLoseLevel = root.Bool("isKeepLoseLevel", view->isKeepLoseLevel);
    view->weaponDamageMultiplier = root.Float("weaponDamageMultiplier", view->weaponDamageMultiplier);
    if (!(view->weaponDamageMultiplier > 0))
        throw LevelFieldError("weaponDamageMultiplier", "a damage multiplier is above 0");
    return *view;
}

// Throws on the first bad field. `out` stays null until MakeView has attached the view, and tells
// the caller whether there is something to destroy.
void Build(const nlohmann::json& document, const std::string& file, engine::Scene& store, LevelView*& out) {
    const LevelFields root(document, "");
    LevelView& view = MakeView(root, store, root.RequiredString("name"), out);
    // Types already warned about in this file; insert reports whether a type is new, so ten
    // objects of one unknown type give one line.
    std::set<std::string> skipped;
    ReadWaves(root, view, file);
    std::vector<PlacedObject> placed;
    for (const LevelFields& objectFields : root.Objects("objects")) {
        const std::string type = objectFields.RequiredString("type");
        const CourseObjectType found = FindCourseObjectType(type);
        if (!found.build) {
            if (skipped.insert(type).second)
                engine::Log::Warning("Level file " + file + ": skipping objects of unknown type '" + type +
                                     "'");
            continue;
        }
        // Index of the first child the builder will add. If two spawn points are the only children
        // so far, the first object's box is measured from child 2 on. This relies on builders
        // appending their objects directly under the level's root.
        const size_t before = view.transform().children().size();
        found.build(objectFields, view.gameObject());
        placed.push_back({type, objectFields.path(), PlacedBox(view.transform(), before)});
    }
    // Runs after the loop because it is given the boxes of all placed objects together; skipped
    // types are not among them.
    CheckCourse(view, placed);
}

}  // namespace

// Returns the finished view, or null after adding a line to `errors`. It does not log those lines
// itself; LoadFolder does, so a direct caller has to report them.
LevelView* LevelLoader::LoadFile(const std::filesystem::path& file, engine::Scene& store,
                                 std::vector<std::string>& errors) {
    const std::string path = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return nullptr;
    }
    // Exceptions are switched off for the parse, so broken JSON comes back as a discarded value,
    // tested next. The document lives to the end of this function because the LevelFields made in
    // Build refer into it.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        errors.push_back(path + ": not valid JSON");
        return nullptr;
    }
    // Declared outside the try so that the cleanup after the handlers can still reach a view that
    // Build had begun.
    LevelView* view = nullptr;
    try {
        Build(document, path, store, view);
        return view;
    } catch (const LevelFieldError& error) {
        errors.push_back(path + ": " + error.field + ": " + error.what());
    } catch (const nlohmann::json::exception& error) {
        errors.push_back(path + ": " + error.what());
    }
    // A half-built template must not linger in the store.
    if (view) engine::Destroy(&view->gameObject());
    return nullptr;
}

// An unreadable folder gives an error line and an empty list rather than an exception, as the
// iterator is opened with an error code. The extension test is exact, so "01-a.JSON" is passed
// over.
LevelLoader::Result LevelLoader::LoadFolder(const std::filesystem::path& folder, engine::Scene& store) {
    Result result;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) result.errors.push_back(folder.string() + ": cannot be listed: " + error.message());
    // Directory order is unspecified, so the sort fixes the level order. It compares text, not
    // numbers: "10-a.json" comes before "2-b.json", while "02-b.json" comes first.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (LevelView* view = LoadFile(file, store, result.errors)) result.levels.emplace_back(view);
    for (const std::string& line : result.errors) engine::Log::Error("Level file " + line);
    return result;
}

}  // namespace game
