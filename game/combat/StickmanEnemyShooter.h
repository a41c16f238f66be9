#pragma once
#include <vector>

#include "game/combat/StickmanEnemy.h"

namespace game {

class SimpleShootingWeapon;

// The shooter turret: it stands still and, while the defender is near, fires a volley from every barrel
// around its body, then turns a quarter turn.
class StickmanEnemyShooter : public StickmanEnemy {
public:
    ENGINE_COMPONENT(StickmanEnemyShooter)

    float impulseForce = 6.0f;      // bullet impulse handed to the barrels
    float detectionRadius = 9.0f;   // world units; not tuned per template
    float shootingCooldown = 1.5f;  // seconds after a volley
    float randomDelay = 0.5f;  // seconds, upper bound of the wait before a volley
    engine::Color loadingColor{1, 1, 1, 1};
    bool loadsBeforShooting = false;
    std::vector<engine::Ref<SimpleShootingWeapon>> weapons;

    static constexpr float kChargeSeconds = 0.7f;
    static constexpr float kChargeSquash = 0.1f;
    static constexpr float kReleaseSeconds = 0.3f;
    static constexpr float kTurnDegrees = 90.0f;
    static constexpr float kTurnSeconds = 0.3f;

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Volley();
    engine::NotCopied<bool> volleying_;

    // Run-time state.
    bool shootingEnabled = false;
};

}  // namespace game
