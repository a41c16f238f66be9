/*
 * Writes a creature to JSON and builds a new one from such text. Saving walks the strokes and the
 * held weapon and reduces materials and ready-made weapons to list indices. Loading parses first,
 * copies the template, and leaves the rest to a coroutine that hangs strokes and weapon a frame
 * later. Both directions rely on the index names built in Awake and on object names, since a
 * stroke finds its attach point again by its parent's name. Poses hold world position and rotation
 * but local scale, so a parent must be in place before its children are posed.
 */
#include "game/creature/CharacterDataManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "engine/routine/Routine.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/Weapon.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/MonsterBodyPart.h"

namespace game {
namespace {

// The caps take the top-left ninth of a brush texture, as drawn strokes do.
constexpr engine::UvRect kCapRect{0, 0, 1.0f / 3, 1.0f / 3};

// The name of what an object or a material was copied from: copies add "(Clone)", and a renderer's own
// material adds " (Instance)" to that. The suffixes are cut, not a fixed length: a stroke's material is
// its renderer's own copy without the second suffix, and a fixed cut would lose its colour.
std::string OriginalName(std::string name) {
    // Repeats until a whole pass cuts nothing, so the suffixes may come in either order.
    // "Red(Clone) (Instance)" loses both in the first pass; "Red (Instance)(Clone)" needs a second
    // one. Both end as "Red".
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view suffix : {std::string_view(" (Instance)"), std::string_view("(Clone)")}) {
            if (name.size() >= suffix.size() && name.ends_with(suffix)) {
                name.resize(name.size() - suffix.size());
                cut = true;
            }
        }
    }
    return name;
}

std::vector<std::string> IndexNames(size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back(std::to_string(i));
    return names;
}

SerializableTransform Save(const engine::Transform& t) {
    return {t.position(), t.eulerAngles(), t.localScale()};
}

void Apply(engine::Transform& t, const SerializableTransform& saved) {
    t.SetPosition(saved.transformPosition);
    t.SetRotation(engine::Euler(saved.transformRotation));
    t.SetLocalScale(saved.transformScale);
}

// Null is allowed in both directions: a missing box is saved as a default record, and the matching
// Apply does nothing without a box.
SerializableBoxCollider Save(const engine::BoxCollider* box) {
    return box ? SerializableBoxCollider{box->center(), box->size()} : SerializableBoxCollider{};
}

void Apply(engine::BoxCollider* box, const SerializableBoxCollider& saved) {
    if (!box) return;
    box->SetCenter(saved.center);
    box->SetSize(saved.size);
}

SerializableTube Save(const engine::TubeMesh* tube) {
    return tube ? SerializableTube{tube->points(), tube->radius()} : SerializableTube{};
}

std::string ParentName(const engine::Transform& t) { return t.parent() ? t.parent()->gameObject().name : ""; }

// A tube object named `name` under `parent` with the saved pose, points, radius and material.
engine::TubeMesh& BuildTube(const std::string& name, engine::Transform& parent,
                            const SerializableTransform& pose, const SerializableTube& saved,
                            const engine::MaterialPtr& material) {
    engine::GameObject& object = *engine::GameObject::Create(name, *parent.gameObject().scene());
    // The parent is set before the pose is applied. The saved position and rotation are world
    // values, so attaching afterwards without keeping the world pose would shift the tube.
    object.transform().SetParent(&parent, false);
    Apply(object.transform(), pose);
    auto& tube = *object.AddComponent<engine::TubeMesh>();
    tube.SetCapRect(kCapRect);
    tube.SetRadius(saved.radius);
    tube.SetPoints(saved.points);
    auto& renderer = *object.AddComponent<engine::MeshRenderer>();
    // Each tube gets its own copy, so recolouring one leaves the list entry and the other tubes as
    // they are. The copy's "(Clone)" suffix is cut again by OriginalName if the rebuilt creature
    // is saved.
    if (material) renderer.SetMaterial(engine::Instantiate(material));
    return tube;
}

}  // namespace

void CharacterDataManager::Awake() {
    BecomeSingleton();
    // The names are counted once, here. An entry appended to either list later has no name, so the
    // look-ups in both directions pass over it.
    materialNames = IndexNames(materials.size());
    weaponNames = IndexNames(weapons.size());
}

// ---- Look-ups ----

size_t CharacterDataManager::IndexOf(std::string_view name, const std::vector<std::string>& names,
                                     const char* list) const {
    // names.size() stands for "not found". The loop runs to the end without stopping, which is
    // what makes the last match win. With three names, "7" leaves found at 3, so the warning is
    // logged and 0 is returned. An empty list also gives 0 but without a warning, so callers check
    // the index against their own list.
    size_t found = names.size();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) found = i;
    if (found < names.size()) return found;
    if (!names.empty())
        engine::Log::Warning("Snapshot: no " + std::string(list) + " \"" + std::string(name) + "\" among " +
                             std::to_string(names.size()) + "; the first one is used");
    return 0;
}

std::string CharacterDataManager::MaterialToName(const engine::Material& material) const {
    const std::string name = OriginalName(material.name);
    // A material that matches no entry is written as "0" without a warning, and so comes back as
    // the first one. Only the index is returned: a colour changed on the stroke's own copy is not
    // part of it.
    std::string found = "0";
    for (size_t i = 0; i < materials.size() && i < materialNames.size(); ++i)
        if (materials[i] && materials[i]->name == name) found = materialNames[i];
    return found;
}

engine::MaterialPtr CharacterDataManager::NameToMaterial(std::string_view name) const {
    if (materials.empty()) return nullptr;
    const size_t index = IndexOf(name, materialNames, "material");
    return index < materials.size() ? materials[index] : materials.front();
}

std::string CharacterDataManager::WeaponToName(const engine::GameObject& weapon) const {
    const std::string name = OriginalName(weapon.name);
    std::string found = "0";
    for (size_t i = 0; i < weapons.size() && i < weaponNames.size(); ++i)
        if (weapons[i] && weapons[i]->gameObject().name == name) found = weaponNames[i];
    return found;
}

engine::GameObject* CharacterDataManager::NameToWeapon(std::string_view name) const {
    if (weapons.empty()) return nullptr;
    const size_t index = IndexOf(name, weaponNames, "weapon");
    const Weapon* original = index < weapons.size() ? weapons[index].get() : nullptr;
    // An empty slot in the list gives null as well, so a caller must be ready for it even when the
    // list has entries.
    if (!original) return nullptr;
    // Each call puts a new object into the scene, and the caller has to hang it somewhere. It is
    // activated because a copy of an inactive template would otherwise stay hidden.
    engine::GameObject* copy = engine::Instantiate(original->gameObject());
    if (copy) copy->SetActive(true);
    return copy;
}

engine::GameObject* CharacterDataManager::GetChildWithName(engine::GameObject& object,
                                                           std::string_view name) {
    // The object itself is only the starting answer; a match further down replaces it, and a later
    // child's match replaces an earlier one's. If "Arm" holds another "Arm", the inner one is
    // returned.
    engine::GameObject* found = object.name == name ? &object : nullptr;
    for (engine::Transform* child : object.transform().children())
        if (engine::GameObject* inChild = GetChildWithName(child->gameObject(), name)) found = inChild;
    return found;
}

// ---- Saving ----

std::string CharacterDataManager::SaveCharacter(engine::GameObject& creature) {
    SerializableCharacter character;
    character.serializableTransform = Save(creature.transform());
    character.serializableBoxCollider = Save(creature.GetComponent<engine::BoxCollider>());
    auto* defender = creature.GetComponent<StickmanDefender>();
    character.characterMovementCollider = Save(defender ? defender->movementCollider.get() : nullptr);

    auto materialOf = [this](const engine::GameObject& object) {
        const auto* renderer = object.GetComponent<engine::MeshRenderer>();
        const engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr;
        return SerializableMeshRenderer{material ? MaterialToName(*material) : "0"};
    };
    // Only objects with a MonsterBodyPart are written. The cap spheres have none, so they are left
    // out here and made anew by Rebuild.
    for (MonsterBodyPart* part : creature.GetComponentsInChildren<MonsterBodyPart>(true)) {
        const engine::GameObject& object = part->gameObject();
        character.serializableBodyParts.push_back(
            {ParentName(object.transform()), object.name, Save(object.transform()),
             Save(object.GetComponent<engine::TubeMesh>()), materialOf(object)});
    }

    // The weapon in hand hangs inside the creature; a projectile elsewhere (the bare-handed shot's
    // template) or one hidden mid-throw is not carried.
    engine::GameObject* weapon = defender ? defender->currentProjectile.get() : nullptr;
    SerializableWeapon& saved = character.serializableWeapon;
    if (weapon && weapon->activeInHierarchy() && weapon->transform().IsChildOf(creature.transform())) {
        saved.hasWeapon = true;
        saved.parentName = ParentName(weapon->transform());
        saved.selfName = weapon->name;
        saved.serializableTransform = Save(weapon->transform());
        if (const Weapon* model = weapon->GetComponentInChildren<Weapon>(true)) {
            // Two layouts are told apart: the held object is the ready-made model itself, or it is
            // a holder with the model somewhere below it. RebuildWeapon uses this flag to choose
            // what to create.
            saved.current3DWeaponIsParent = &model->gameObject() == weapon;
            saved.current3DWeapon = WeaponToName(model->gameObject());
            saved.current3DWeaponTransform = Save(model->transform());
        }
        for (const engine::TubeMesh* tube : weapon->GetComponentsInChildren<engine::TubeMesh>(true))
            saved.weaponParts.push_back(
                {Save(tube->transform()), Save(tube), materialOf(tube->gameObject())});
    }
    return character.ToJson();
}

// ---- Loading ----

engine::GameObject* CharacterDataManager::LoadCharacter(std::string_view text) {
    // Both the text and the template are checked before anything is created, so a failed load
    // leaves no half-made creature in the scene.
    std::string error;
    std::optional<SerializableCharacter> character = SerializableCharacter::FromJson(text, error);
    if (!character) {
        engine::Log::Error("Snapshot not loaded: " + error);
        return nullptr;
    }
    if (!characterTemplate) {
        engine::Log::Error("Snapshot not loaded: no character template");
        return nullptr;
    }
    engine::GameObject* creature =
        engine::Instantiate(characterTemplate->gameObject(), engine::vec3::zero, engine::kIdentity);
    if (!creature) return nullptr;
    creature->SetActive(true);
    // The caller gets the creature before its strokes and weapon exist. The parsed data is moved
    // into the coroutine, which therefore does not depend on the caller's text staying alive.
    StartCoroutine(Rebuild(creature, std::move(*character)));
    return creature;
}

engine::Routine CharacterDataManager::Rebuild(engine::Ref<engine::GameObject> creatureRef,
                                              SerializableCharacter character) {
    co_await engine::NextFrame();
    engine::GameObject* creature = creatureRef.get();
    // The creature may have been destroyed during the frame of waiting; the Ref then reads as
    // null, where a raw pointer would dangle.
    if (!creature) co_return;
    // The root is placed before any stroke is hung. Strokes are set by world pose, so moving the
    // root afterwards would carry them away from their saved places.
    Apply(creature->transform(), character.serializableTransform);
    Apply(creature->GetComponent<engine::BoxCollider>(), character.serializableBoxCollider);
    auto* defender = creature->GetComponent<StickmanDefender>();
    Apply(defender ? defender->movementCollider.get() : nullptr, character.characterMovementCollider);

    for (const SerializableBodyPart& saved : character.serializableBodyParts) {
        engine::GameObject* holder = GetChildWithName(*creature, saved.parentName);
        if (!holder) {
            engine::Log::Warning("Snapshot: nothing named \"" + saved.parentName + "\" to hang \"" +
                                 saved.selfName + "\" on; it hangs on the creature itself");
            holder = creature;
        }
        const engine::MaterialPtr material = NameToMaterial(saved.serializableMeshRenderer.materialName);
        engine::TubeMesh& tube = BuildTube(saved.selfName, holder->transform(), saved.serializableTransform,
                                           saved.serializableTube, material);
        tube.gameObject().layer = MonsterBodyPart::MainCharacterLayer();
        auto& part = *tube.gameObject().AddComponent<MonsterBodyPart>();
        // This is the colour CharacterMaker::MakeCharacterOpaque gives back to a stroke, so it has
        // to match the material the stroke was rebuilt with.
        if (material) part.assignedColor = material->color();
        // The caps are placed and sized from the tube's points and radius, so this must come after
        // BuildTube has set them.
        CharacterMaker::AddTubeCaps(tube, material);
    }
    if (character.serializableWeapon.hasWeapon) RebuildWeapon(*creature, character.serializableWeapon);
}

void CharacterDataManager::RebuildWeapon(engine::GameObject& creature, const SerializableWeapon& saved) {
    engine::GameObject* holder = GetChildWithName(creature, saved.parentName);
    if (!holder) {
        engine::Log::Warning("Snapshot: nothing named \"" + saved.parentName +
                             "\" to hang the weapon on; it hangs on the creature itself");
        holder = &creature;
    }
    engine::GameObject* weapon =
        saved.current3DWeaponIsParent ? NameToWeapon(saved.current3DWeapon) : nullptr;
    // An empty object takes the weapon's place when the model was not the held object itself, or
    // when its template slot is empty.
    if (!weapon) weapon = engine::GameObject::Create("Weapon", *creature.scene());
    weapon->transform().SetParent(&holder->transform(), false);
    Apply(weapon->transform(), saved.serializableTransform);
    // Here the weapon is only a holder, and the model goes below it with its own pose. The holder
    // has already been posed, so the model's world pose stays as saved.
    if (!saved.current3DWeaponIsParent && !saved.current3DWeapon.empty()) {
        if (engine::GameObject* model = NameToWeapon(saved.current3DWeapon)) {
            model->transform().SetParent(&weapon->transform(), false);
            Apply(model->transform(), saved.current3DWeaponTransform);
        }
    }
    static const int projectileLayer = engine::Layers::NameToLayer("Projectile");
    for (const SerializableWeaponPart& part : saved.weaponParts) {
        engine::TubeMesh& tube =
            BuildTube("Weapon part", weapon->transform(), part.serializableTransform, part.serializableTube,
                      NameToMaterial(part.serializableMeshRenderer.materialName));
        // TargetController counts hits only from objects on this layer.
        tube.gameObject().layer = projectileLayer;
        auto& collider = *tube.gameObject().AddComponent<engine::MeshCollider>();
        // The collider takes the tube's full mesh, unlike a freshly drawn stroke, whose measuring
        // collider gets a thinned one.
        collider.SetSharedMesh(tube.mesh());
        collider.SetConvex(true);
    }
    // The weapon is handed over last, when its model, tubes and colliders are all in place.
    // Without a StickmanDefender it simply stays hanging on its holder.
    if (auto* defender = creature.GetComponent<StickmanDefender>()) {
        defender->HoldWeapon(*weapon);
    }
}

}  // namespace game
