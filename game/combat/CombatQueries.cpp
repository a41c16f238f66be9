/*
 * Shared helpers for fighters, weapons and triggers: two look something up, one turns a transform,
 * one spawns an effect. They keep no state of their own, and the lookups and the spawn answer null
 * when there is nothing to find or copy.
 */
#include "game/combat/CombatQueries.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StickmanEnemy.h"
#include "game/level/GameManager.h"

namespace game::combat {

engine::GameObject* DefenderInLevel() {
    GameManager* manager = GameManager::get();
    return manager && manager->characterManager ? manager->characterManager->groundDefender() : nullptr;
}

StickmanEnemy* EnemyOf(const engine::GameObject& object) { return object.GetComponentInParent<StickmanEnemy>(); }

void FaceFlat(engine::Transform& transform, engine::Vector3 point) {
    const engine::Vector3 direction = point - transform.position();
    // A point within 0.00001 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-10f) return;
    const engine::Quaternion look = engine::LookRotation(direction);
    // Only the turn about the vertical axis: the x and z parts go, the rest is normalised.
    engine::Quaternion flat(look.w, 0, look.y, 0);
    const float length = glm::length(flat);
    // With w and y both near zero there is no turn about the vertical to keep, and dividing would
    // blow up.
    if (length < 1e-6f) return;
    transform.SetRotation(flat / length);
}

engine::GameObject* SpawnEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position,
                                engine::Quaternion rotation) {
    const engine::GameObject* original = effect.get();
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, position, rotation);
    // The particle system is looked for on the copy's root object only.
    if (copy)
        if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
    return copy;
}

}  // namespace game::combat
