/*
 * Hands this pickup's weapon type to the defender found on the touching collider or its parents,
 * then destroys the pickup; other colliders are ignored.
 */
#include "game/drawing/WeaponCollect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/StickmanDefender.h"

namespace game {

void WeaponCollect::OnTriggerEnter(engine::Collider& other) {
    auto* defender = other.gameObject().GetComponentInParent<StickmanDefender>();
    if (!defender) return;
    defender->currentProjectile = weaponType;
    engine::Destroy(&gameObject());
}

}  // namespace game
