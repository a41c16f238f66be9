#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/PlayerTarget.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

// A breakable crate: the defender shoots at it when no enemy is in range, and it breaks after a number of
// the defender's thrown shots, leaving its effects and an optional reward.
class CrateController : public PlayerTarget {
public:
    ENGINE_COMPONENT(CrateController)

    engine::Ref<engine::GameObject> specialReward;  // spawned when it breaks, optional
    bool hittable = true;                           // false for kHitCooldown after each hit
    engine::Color targetColor{1, 1, 1, 1};          // blink colour of a hit
    bool blockedBlinking = false;
    float blinkTime = 0.05f;  // seconds: one blink half-cycle, and the wait before it breaks

    static constexpr float kHitCooldown = 0.1f;  // seconds

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // A touch by `otherCollider`; counts when it is a thrown shot of the defender and the crate is hittable.
    void OnContact(engine::Collider& otherCollider);

    // Its last hit broke it.
    engine::Event<> OnBroken;

private:
    void Blink();
    engine::Routine HitCooldown();
    engine::Routine Break();
    engine::NotCopied<bool> breaking_;
};

}  // namespace game
