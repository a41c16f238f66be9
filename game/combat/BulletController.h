#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class StickmanEnemy;

// An enemy bullet: it hurts the defender it hits and is gone after its first collision, whatever it hit,
// or after its lifetime.
class BulletController : public engine::Behaviour {
public:
    ENGINE_COMPONENT(BulletController)

    float bulletAttack = 1.0f;  // damage to the defender
    engine::Ref<StickmanEnemy> stickmanEnemy;        // who fired it, set by the gun
    float delayedAutodestroy = 4.0f;                 // seconds of flight that hits nothing
    engine::Ref<engine::GameObject> hitParticles;    // effect template at the muzzle and the hit, optional

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine DestroyLater();
    bool spent_ = false;  // several colliders touching in one step hurt once
};

}  // namespace game
