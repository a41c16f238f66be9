/*
 * Finds the enemy behind each collider that enters the blast, passes over invincible ones, and
 * shows the damage effects before taking the health.
 */
#include "game/combat/RadialExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/CombatQueries.h"
#include "game/combat/StickmanEnemy.h"

namespace game {

void RadialExplosion::OnTriggerEnter(engine::Collider& other) {
    StickmanEnemy* enemy = combat::EnemyOf(other.gameObject());
    if (!enemy || enemy->invincible) return;
    enemy->DisplayDamageEffects(&gameObject());
    enemy->DecreaseHealth(kBlastDamage);
}

}  // namespace game
