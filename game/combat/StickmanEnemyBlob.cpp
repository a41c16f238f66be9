/*
 * Splits a dying blob in two. The first enable hooks MultiplyHimself to the blob's own death
 * event, and that method places two smaller copies of the child template to either side, each with
 * one generation fewer left.
 */
#include "game/combat/StickmanEnemyBlob.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatQueries.h"

namespace game {

void StickmanEnemyBlob::OnEnable() {
    StickmanEnemy::OnEnable();
    // Enabling can happen repeatedly, but the death event needs just one listener.
    if (listening_) return;
    listening_ = true;
    engine::Ref<StickmanEnemyBlob> self(this);
    OnStickmanDeath.AddListener([self] {
        if (self) self->MultiplyHimself();
    });
}

void StickmanEnemyBlob::MultiplyHimself() {
    // Step 2 yields two children at step 1, these yield four at step 0, and those stop here: seven
    // blobs in all. With decreaseScale 0.3 a scale of 1 goes to 0.7, then 0.49.
    if (alreadyMultiplied || currentBlobStep <= 0) return;
    alreadyMultiplied = true;
    const engine::Vector3 position = transform().position();
    combat::SpawnEffect(multiplyParticles, position, engine::kIdentity);
    const engine::Vector3 childScale = transform().localScale() * (1 - decreaseScale);
    InstantiateChildBlob(childScale, currentBlobStep - 1, position + engine::vec3::right * spawningOffset);
    InstantiateChildBlob(childScale, currentBlobStep - 1, position - engine::vec3::right * spawningOffset);
}

StickmanEnemyBlob* StickmanEnemyBlob::InstantiateChildBlob(engine::Vector3 newScale, int newBlobStep,
                                                           engine::Vector3 newPosition) {
    const engine::GameObject* original = childEnemies.get();
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, newPosition, engine::kIdentity);
    if (!copy) return nullptr;
    copy->transform().SetLocalScale(newScale);
    copy->transform().SetRotation(engine::AngleAxis(180, engine::vec3::up) * copy->transform().rotation());
    auto* child = copy->GetComponent<StickmanEnemyBlob>();
    // Overrides the template's own step count; without it each child would start again from that
    // value and the splitting would not run out.
    if (child) child->currentBlobStep = newBlobStep;
    return child;
}

}  // namespace game
