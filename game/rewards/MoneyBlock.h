#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelMoneyBlock.h"

namespace engine {
class GameObject;
}

namespace game {

// A block in the level that breaks when the defender or its shots touch it, releasing coins and, by
// chance, a bonus object; an enemy or a trap breaks it for nothing.
class MoneyBlock : public engine::Behaviour, public LevelMoneyBlock {
public:
    ENGINE_COMPONENT(MoneyBlock)

    engine::Ref<engine::GameObject> moneyParticles;  // template released whenever it breaks, optional
    float apparitionProbability = 0.0f;              // [0, 1]: chance that probableObject comes too
    engine::Ref<engine::GameObject> probableObject;  // bonus template, optional
    engine::Vector3 localSpawningOffset{0};          // world units added to the block's position

    void SpawnMoney() override;
    void DestroyWithoutSpawningMoney() override;

    // The defender's body breaks it: by touching the block, or by entering the trigger volume a block may
    // carry a little wider than itself (the creature's walk stops short of solid things, so it never
    // quite touches them).
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Release(const engine::Ref<engine::GameObject>& original) const;
};

}  // namespace game
