#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class CharacterMaker;
class DrawManager;
class Weapon;

// Builds the creature's weapon from weapon strokes and/or a ready-made weapon, keeps it beside the drawing
// during the weapon phase, and puts it at the end of an arm when the creature is sent.
class WeaponMaker : public engine::Behaviour {
public:
    ENGINE_COMPONENT(WeaponMaker)

    engine::Ref<DrawManager> drawManager;
    engine::Ref<Weapon> current3DWeapon;

    void Awake() override;

    // A finished weapon stroke becomes a "Weapon Part" of the "Weapon" object under `weaponParent`.
    void AddWeaponPart(engine::LineRenderer& lineRenderer, const engine::MaterialPtr& weaponPartMaterial,
                       engine::Transform* weaponParent);
    // Places the ready-made weapon one frame later; a second choice in the same frame is dropped.
    void Instantiate3DWeapon(const Weapon& weapon, engine::Vector3 weaponPosition);
    void AdjustCurrent3DWeapon();
    void AssignWeaponToArm(CharacterMaker& characterMaker);

    bool IsWeaponCreated() const { return static_cast<bool>(currentWeapon); }
    bool Is3DWeaponCreated() const { return static_cast<bool>(current3DWeapon); }
    engine::GameObject* GetCurrentWeapon() const { return currentWeapon.get(); }
    Weapon* GetCurrent3DWeapon() const { return current3DWeapon.get(); }
    void DestroyCurrentWeapon();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::Routine PlaceWeapon(engine::Ref<Weapon> weapon, engine::Vector3 position);

    // Run-time state.
    bool weaponInstantiationLocked = false;
    engine::Ref<engine::GameObject> currentWeapon;
};

}  // namespace game
