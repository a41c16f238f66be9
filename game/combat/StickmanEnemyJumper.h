#pragma once
#include "engine/core/Event.h"
#include "game/combat/StickmanEnemy.h"

namespace engine {
class Transform;
}

namespace game {

// The jumper: it never walks; while the defender is near it squashes and leaps at it, at most
// maxJumpDistance at a time, and stomps on landing.
class StickmanEnemyJumper : public StickmanEnemy {
public:
    ENGINE_COMPONENT(StickmanEnemyJumper)

    float jumpingForce = 13.0f;   // height of the leap's arc, world units
    float randomDelayMax = 1.0f;  // seconds, upper bound of the wait before a leap
    engine::Ref<engine::GameObject> jumpParticles;      // template spawned at take-off
    engine::Ref<engine::Transform> jumpParticlesPosition;  // where; the jumper's own position when empty
    float loadingTime = 0.7f;     // seconds of squash before take-off
    float jumpingTime = 0.8f;     // seconds in the air
    float detectionRadius = 8.0f;
    float maxJumpDistance = 3.0f;  // world units
    float enemySquashSize = 0.0748089f;  // y scale while squashing
    engine::Event<> OnJumperStomp;       // fired on landing
    engine::Vector3 markedPosition{0};   // landing point of the current leap
    bool flying = false;

    static constexpr float kEnableDelay = 1.0f;  // seconds after enabling before the first leap

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine EnableJumpingLater();
    engine::Routine Leap();

    // Run-time state.
    bool jumpingEnabled = true;
    bool jumping = false;
};

}  // namespace game
