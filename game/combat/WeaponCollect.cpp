#include "game/combat/WeaponCollect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/StickmanDefender.h"

namespace game {

void WeaponCollect::OnTriggerEnter(engine::Collider& other) {
    auto* defender = other.gameObject().GetComponentInParent<StickmanDefender>();
    if (!defender) return;
    // A weapon still held in the hand would stay there and be where the shots start.
    defender->PickUpWeapon(weaponType.get());
    engine::Destroy(&gameObject());
}

}  // namespace game
