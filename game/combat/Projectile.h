#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

// A thrown or fired shot of the defender (and the base of the ready-made weapons, which become shots when
// thrown). It hurts the first enemy it touches and vanishes; a piercing shot passes through everything it
// touches for a while. Only a launched shot (`isThrown`) reacts: a weapon held in the hand touches things
// without being spent.
class Projectile : public engine::Behaviour {
public:
    ENGINE_COMPONENT(Projectile)

    bool isPiercingProjectile = false;
    bool isThrown = false;
    // It struck something, where (a held weapon's touches do not count): for the templates' effects.
    engine::Event<engine::Vector3> OnImpact;

    static constexpr float kPiercingLifeSeconds = 1.5f;  // after the first contact
    static constexpr float kBounceLifeSeconds = 0.25f;   // after touching something that is not an enemy
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kSpentShrinkSeconds = 0.1f;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void Contact(engine::Collider& other);
    void DisableColliders();
    engine::Routine DelayedRemoval(float seconds);
    engine::NotCopied<bool> removing_;

    // Run-time state.
    bool alreadyCollided = false;  // spent on its target and vanishing
};

}  // namespace game
