#include "game/rewards/MoneyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/level/LevelCollaborators.h"

namespace game {

void MoneyBlock::Release(const engine::Ref<engine::GameObject>& original) const {
    if (const engine::GameObject* released = original.get())
        engine::Instantiate(*released, transform().position() + localSpawningOffset, engine::kIdentity);
}

void MoneyBlock::SpawnMoney() {
    if (!gameObject().activeInHierarchy()) return;  // already broken: touching it twice pays once
    Release(moneyParticles);
    // The draw reaches 1 itself: a certain bonus must not miss on that one draw in sixteen million.
    const float roll = engine::Random::value();
    if (roll < apparitionProbability || apparitionProbability >= 1) Release(probableObject);
    // A block that is part of an enemy stays with it.
    if (!GetComponent<LevelFighter>()) gameObject().SetActive(false);
}

void MoneyBlock::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) OnTriggerEnter(*collision.collider);
}

void MoneyBlock::OnTriggerEnter(engine::Collider& other) {
    if (IsCreature(other.gameObject())) SpawnMoney();
}

void MoneyBlock::DestroyWithoutSpawningMoney() {
    if (!gameObject().activeInHierarchy()) return;
    Release(moneyParticles);
    gameObject().SetActive(false);
}

}  // namespace game
