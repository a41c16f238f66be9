/*
 * Turns weapon strokes into tube objects, places ready-made weapons and hangs the result on the
 * creature. Strokes and a ready-made model share one current weapon: the first stroke creates it,
 * and a ready-made model placed later takes the earlier strokes under itself and becomes the
 * current one. AssignWeaponToArm then moves that single object to an arm's end, and
 * DestroyCurrentWeapon removes it.
 */
#include "game/creature/WeaponMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TubeMesh.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/Weapon.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawManager.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/creature/RiggingManager.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

using engine::Vector3;

// Undoes part of the enlargement by drawScale: with the fallback of 20, a point at 0.1 is stored
// at 2 and shown at 0.25.
constexpr float PART_SCALE = 0.125f;

bool IsArm(BodyPart part) { return part == BodyPart::LEFT_ARM || part == BodyPart::RIGHT_ARM; }

}  // namespace

void WeaponMaker::Awake() {
    if (!drawManager) drawManager = DrawManager::get();
}

void WeaponMaker::AddWeaponPart(engine::LineRenderer& lineRenderer,
                                const engine::MaterialPtr& weaponPartMaterial,
                                engine::Transform* weaponParent) {
    DrawManager* draw = drawManager.get();
    const float tubeWidth = draw ? draw->tubeWidth : 0.3f;
    const float drawScale = draw ? draw->drawScale : 20.0f;

    engine::GameObject& part = *engine::GameObject::Create("Weapon Part");
    part.layer = engine::Layers::NameToLayer("Projectile");
    auto& tube = *part.AddComponent<engine::TubeMesh>();
    tube.MarkDynamic();
    tube.SetCapRect({0, 0, 1.0f / 3, 1.0f / 3});
    // A quarter of the tube width: 0.3 gives a radius of 0.075, before the part's own scale.
    tube.SetRadius(tubeWidth * 0.5f * 0.5f);
    std::vector<Vector3> points;
    points.reserve(lineRenderer.positions().size());
    for (const Vector3& point : lineRenderer.positions()) points.push_back(point * drawScale);
    tube.SetPoints(std::move(points));

    const engine::Camera* camera = engine::Camera::main();
    // The points are local to the stroke's line, which DrawManager creates with the camera's
    // rotation. The part needs the same rotation to keep the drawn direction.
    if (camera) part.transform().SetRotation(camera->transform().rotation());
    part.transform().SetLocalScale(Vector3(PART_SCALE));
    auto& renderer = *part.AddComponent<engine::MeshRenderer>();
    if (weaponPartMaterial) renderer.SetSharedMaterial(engine::Instantiate(weaponPartMaterial));
    part.transform().SetPosition(lineRenderer.transform().position());

    // Made on demand at the first stroke's position. Later strokes, or strokes drawn after a
    // ready-made weapon is placed, join the existing object.
    if (!currentWeapon) {
        engine::GameObject& weapon = *engine::GameObject::Create("Weapon");
        weapon.transform().SetParent(weaponParent, false);
        weapon.transform().SetPosition(part.transform().position());
        currentWeapon = &weapon;
    }
    part.transform().SetParent(&currentWeapon->transform(), true);
    if (!part.GetComponent<engine::MeshCollider>()) {
        auto& collider = *part.AddComponent<engine::MeshCollider>();
        collider.SetSharedMesh(tube.mesh());
        collider.SetConvex(true);
    }
}

void WeaponMaker::Instantiate3DWeapon(const Weapon& weapon, Vector3 weaponPosition) {
    // Strokes drawn onto the weapon go with it.
    if (current3DWeapon) {
        // Compared while the old model is still referenced. A current weapon that is some other
        // object is kept, to be hung on the new model.
        if (currentWeapon == &current3DWeapon->gameObject()) currentWeapon = nullptr;
        engine::Destroy(&current3DWeapon->gameObject());
        current3DWeapon = nullptr;
    }
    StartCoroutine(PlaceWeapon(engine::Ref<Weapon>(const_cast<Weapon*>(&weapon)), weaponPosition));
}

// The first call takes the lock for one frame, and a call that finds it taken ends without placing
// anything.
engine::Routine WeaponMaker::PlaceWeapon(engine::Ref<Weapon> weapon, Vector3 position) {
    if (weaponInstantiationLocked) {
        co_await engine::NextFrame{};
        co_return;
    }
    weaponInstantiationLocked = true;
    co_await engine::NextFrame{};
    // Released before the checks below, so an early exit cannot leave later choices locked out.
    weaponInstantiationLocked = false;
    if (!weapon) co_return;
    Weapon* placed = engine::Instantiate(*weapon, position, weapon->transform().rotation());
    if (!placed) co_return;
    placed->gameObject().SetActive(true);
    current3DWeapon = placed;
    // Strokes drawn before the model, or while it was awaited, move under it. This must come
    // before currentWeapon is replaced, or they would be lost to this class.
    if (currentWeapon) currentWeapon->transform().SetParent(&placed->transform(), true);
    currentWeapon = &placed->gameObject();
}

void WeaponMaker::AdjustCurrent3DWeapon() {
    Weapon* weapon = current3DWeapon.get();
    if (!weapon) return;
    // A zero vector means the weapon sets no value of its own, so the present rotation or scale
    // stays.
    if (weapon->localRotationIngame != Vector3(0))
        weapon->transform().SetLocalEulerAngles(weapon->localRotationIngame);
    if (weapon->scaleIngame != Vector3(0)) weapon->transform().SetLocalScale(weapon->scaleIngame);
}

void WeaponMaker::AssignWeaponToArm(CharacterMaker& characterMaker) {
    engine::GameObject* weapon = currentWeapon.get();
    if (!weapon) return;
    // Detached first, so that a missing parent after the loop means no arm was found.
    weapon->transform().SetParent(nullptr, true);
    CharacterManager* characters = CharacterManager::get();
    StickmanDefender* groundDefender = characters ? characters->CreatureInPlay() : nullptr;

    std::vector<MonsterBodyPart*> parts;
    if (const CharacterMaker::PartList* drawn = characterMaker.GetMonsterParts()) {
        for (const auto& part : *drawn)
            if (part) parts.push_back(part.get());
    } else if (groundDefender) {
        // A reused creature: its parts hang on the skeleton, not in a list of this scene.
        parts = groundDefender->gameObject().GetComponentsInChildren<MonsterBodyPart>(true);
    }

    const engine::Bounds bounds = characterMaker.GetMainBounds();
    // With a centre at y 1 and an extent of 0.8 the limit is 0.6.
    const float limit = bounds.center.y - bounds.extents.y * 0.5f;
    // Each arm in turn takes the weapon, so with two arms the later one in the list keeps it.
    for (MonsterBodyPart* part : parts) {
        if (!IsArm(part->bodyPart)) continue;
        weapon->transform().SetParent(&part->transform(), true);
        const auto* tube = part->GetComponent<engine::TubeMesh>();
        const Vector3 end = tube && !tube->points().empty() ? tube->points().back() : Vector3(0);
        const Vector3 world = part->transform().TransformPoint(end);
        // An arm ending at y 0.4 under a limit of 0.6 leaves the weapon at 0.6, with the arm's x
        // and z.
        if (world.y < limit) {
            engine::Log::Info("Weapon below limit");
            weapon->transform().SetPosition({world.x, limit, world.z});
        } else {
            weapon->transform().SetLocalPosition(end);
        }
    }
    if (!weapon->transform().parent() && !parts.empty())
        weapon->transform().SetParent(&parts.front()->transform(), true);

    // Comes last, when the weapon already has its final parent and position.
    if (groundDefender) {
        groundDefender->HoldWeapon(*weapon);
    }
}

void WeaponMaker::DestroyCurrentWeapon() {
    if (currentWeapon) engine::Destroy(currentWeapon.get());
    // Needs currentWeapon for the comparison, so that reference is cleared only afterwards.
    if (current3DWeapon && currentWeapon == &current3DWeapon->gameObject()) current3DWeapon = nullptr;
    currentWeapon = nullptr;
}

}  // namespace game
