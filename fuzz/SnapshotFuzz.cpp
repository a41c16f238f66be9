// libFuzzer target: any bytes as a creature snapshot ("SavedMonster"). Reading must neither crash nor touch
// memory it does not own, nor refuse JSON that the JSON library reads; a snapshot it accepts must write
// out, read back and write again as the same text, and rebuild a creature; whatever it builds or refuses
// must leave nothing behind once the creature goes.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/templates/DefenderTemplate.h"
#include "content/templates/PremadeWeapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/Weapon.h"
#include "game/creature/CharacterDataManager.h"
#include "game/creature/SerializableCharacter.h"
#include "game/creature/SnapshotJson.h"

namespace {

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "snapshot: %s\n", what.c_str());
    std::abort();
}

constexpr float kFrame = 1.0f / 60.0f;

// The manager as the game scene has it: a defender template, two brush materials, the ready-made weapons.
game::CharacterDataManager& Manager(engine::World& world) {
    engine::GameObject& object = *engine::GameObject::Create("CharacterDataManager");
    object.SetActive(false);
    auto& manager = *object.AddComponent<game::CharacterDataManager>();
    manager.characterTemplate = game::DefenderTemplate::Build(world.templates());
    manager.materials = {engine::MakeMaterial("Color_Black"), engine::MakeMaterial("Color_Red")};
    for (const game::PremadeWeapon& weapon : game::PremadeWeapons::Build(world.templates()))
        manager.weapons.emplace_back(weapon.weapon);
    object.SetActive(true);
    world.Step(kFrame);
    return manager;
}

size_t SceneObjects(engine::World& world) { return world.scenes().GetActiveScene().objects().size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    static engine::World world;
    static game::CharacterDataManager& manager = Manager(world);
    static const size_t baseline = SceneObjects(world);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Its own JSON reader refuses no JSON that the library accepts, but for nesting past its limit (and
    // a zero byte, where the library stops reading as if the text ended).
    std::string error;
    if (!game::SnapshotJson::Parse(text, error) && text.find('\0') == std::string_view::npos &&
        nlohmann::json::accept(text) && error.find("nested too deep") == std::string::npos)
        Fault("JSON refused: " + error);

    error.clear();
    if (std::optional<game::SerializableCharacter> records =
            game::SerializableCharacter::FromJson(text, error)) {
        const std::string written = records->ToJson();
        std::optional<game::SerializableCharacter> again =
            game::SerializableCharacter::FromJson(written, error);
        if (!again) Fault("what it wrote does not read back: " + error);
        if (again->ToJson() != written) Fault("written, read back and written again, the text differs");
    } else if (error.empty()) {
        Fault("refused without a reason");
    }

    if (engine::GameObject* creature = manager.LoadCharacter(text)) {
        world.Step(kFrame);  // the rebuild
        world.Step(kFrame);
        (void)manager.SaveCharacter(*creature);
        engine::Destroy(creature);
    }
    world.Step(kFrame);  // carries out the destroys
    if (SceneObjects(world) != baseline)
        Fault(std::to_string(SceneObjects(world) - baseline) + " objects stayed in the scene");
    engine::Log::Clear();
    return 0;
}
