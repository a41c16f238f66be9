#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Material.h"
#include "game/creature/SerializableCharacter.h"
#include "game/level/LevelCreatureSnapshots.h"

namespace engine {
class GameObject;
}

namespace game {

class StickmanDefender;
class Weapon;

// Turns a finished creature into a JSON snapshot and rebuilds a creature from one: its placement and
// colliders, every stroke with the attach point it hangs on, its tube and colour, and the drawn or
// ready-made weapon. Materials and ready-made weapons are written as their index in the lists below.
// Only the development keys use it; the game keeps a creature between levels in memory. The game scene's
// singleton in development builds.
class CharacterDataManager : public engine::Behaviour,
                             public engine::SceneSingleton<CharacterDataManager>,
                             public LevelCreatureSnapshots {
public:
    ENGINE_COMPONENT(CharacterDataManager)

    // Scene data.
    engine::Ref<StickmanDefender> characterTemplate;  // instantiated for each rebuilt creature
    std::vector<engine::MaterialPtr> materials;       // stroke materials, by index
    std::vector<engine::Ref<Weapon>> weapons;         // ready-made weapon templates, by index
    // "0", "1", … : each entry's index as decimal text, built when the manager is created.
    std::vector<std::string> materialNames;
    std::vector<std::string> weaponNames;


    void Awake() override;

    // The snapshot of `creature` (the defender's root object).
    std::string SaveCharacter(engine::GameObject& creature) override;
    // A new creature at the origin, its strokes and weapon rebuilt one frame later; null, with the fault on
    // the console, when `text` is not a snapshot.
    engine::GameObject* LoadCharacter(std::string_view text) override;

    // Index names of a material or a ready-made weapon (by the name of what it was copied from), and back.
    // The last match wins; with none, the first entry.
    std::string MaterialToName(const engine::Material& material) const;
    engine::MaterialPtr NameToMaterial(std::string_view name) const;
    std::string WeaponToName(const engine::GameObject& weapon) const;
    // A new copy of the named weapon template, or null when there are none.
    engine::GameObject* NameToWeapon(std::string_view name) const;
    // The last object named `name`, depth first over `object` and all its descendants, or null.
    static engine::GameObject* GetChildWithName(engine::GameObject& object, std::string_view name);

private:
    engine::Routine Rebuild(engine::Ref<engine::GameObject> creature, SerializableCharacter character);
    void RebuildWeapon(engine::GameObject& creature, const SerializableWeapon& weapon);
    // Index of the last entry of `names` equal to `name`; 0, reported, when there is none.
    size_t IndexOf(std::string_view name, const std::vector<std::string>& names, const char* list) const;
};

}  // namespace game
