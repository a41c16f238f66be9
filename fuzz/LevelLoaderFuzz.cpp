// libFuzzer target: any bytes as a level file. Loading must neither crash nor touch memory it does not
// own, a level it accepts must place everything at finite positions within the level's limits, and a
// file it rejects must leave nothing behind in the template store.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/levels/LevelFields.h"
#include "content/levels/LevelLoader.h"
#include "content/ui/ShopItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/LevelView.h"

namespace {

// This process's scratch file, removed when it exits.
const std::filesystem::path& File() {
    static const struct Scratch {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("inkguard-fuzz-level-" + std::to_string(getpid()) + ".json");
        ~Scratch() {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    } scratch;
    return scratch.path;
}

// Each placement's offset from the level's root: a coordinate a little beyond the limit is possible
// (a child offset inside a placed object), one far beyond it or not finite is a fault.
void CheckPlacements(engine::Transform& root, engine::Transform& transform) {
    const engine::Vector3 offset = transform.position() - root.position();
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::abs(offset[axis]) <= 4 * game::kMaxLevelExtent)) {
            std::fprintf(stderr, "level object '%s' placed at %g on axis %d\n",
                         transform.gameObject().name.c_str(), offset[axis], axis);
            std::abort();
        }
    }
    for (int i = 0; i < transform.childCount(); ++i) CheckPlacements(root, *transform.GetChild(i));
}

// Objects that every level shares (the enemy templates, what crates and money blocks leave behind, the
// ready-made weapons that pickups hand out, one per shop weapon, each with its thrown copy) are built on
// first use and stay; a level that uses all of them, loaded once, builds them before the count.
size_t SharedTemplateCount(engine::World& world) {
    std::string pickups;
    for (const game::ShopWeapon& weapon : game::ShopWeapons())
        pickups += std::string(R"(, {"type": "weaponPickup", "weapon": ")") + weapon.itemName +
                   R"(", "position": [0, 0, 6]})";
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << R"({"name": "Warm-up", "kind": "normal",
        "waves": [{"spawnPoint": [0, 0, 5], "squads": [{"enemyType": "StickmanEnemy"}]}],
        "objects": [{"type": "crate", "position": [0, 0, 3]}, {"type": "moneyBlock", "position": [0, 0, 4]})"
                                                              << pickups << "]}";
    std::vector<std::string> errors;
    if (game::LevelView* view = game::LevelLoader::LoadFile(File(), world.templates(), errors))
        engine::Destroy(&view->gameObject());
    world.Step(1.0f / 60.0f);
    return world.templates().objectCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    static engine::World world;
    static const size_t shared = SharedTemplateCount(world);
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::vector<std::string> errors;
    if (game::LevelView* view = game::LevelLoader::LoadFile(File(), world.templates(), errors)) {
        CheckPlacements(view->transform(), view->transform());
        engine::Destroy(&view->gameObject());
    }
    world.Step(1.0f / 60.0f);  // carries out the destroys
    if (world.templates().objectCount() != shared) {
        std::fprintf(stderr, "%zu objects of the level stayed in the template store\n",
                     world.templates().objectCount() - shared);
        std::abort();
    }
    engine::Log::Clear();
    return 0;
}
