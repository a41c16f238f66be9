#include "game/combat/WeaponCollect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/StickmanDefender.h"

namespace game {

void WeaponCollect::OnTriggerEnter(engine::Collider& other) {
    auto* defender = other.gameObject().GetComponentInParent<StickmanDefender>();
    if (!defender) return;
    // The picked weapon is thrown as copies from the body; a weapon still held in the hand would stay
    // there and be where the shots start, so it goes.
    if (defender->hasWeapon) {
        if (engine::GameObject* held = defender->currentProjectile.get();
            held && held->transform().IsChildOf(defender->transform()))
            engine::Destroy(held);
        defender->hasWeapon = false;
    }
    defender->currentProjectile = weaponType;
    engine::Destroy(&gameObject());
}

}  // namespace game
