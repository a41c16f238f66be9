#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class GameObject;
}

namespace game {

class HealthBarController;

// Base of every fighter, the player's creature and the enemies alike: health, regeneration, the blink on a
// hit and death. Subclasses add how they are knocked back, what a thrown shot does to them, whom they tell
// of their death and whether their object survives it.
class Stickman : public engine::Behaviour, public LevelFighter {
public:
    ENGINE_COMPONENT(Stickman)

    // Set on the template: the starting health, which becomes maxHealth at start (> 0).
    float health = 10.0f;
    engine::Ref<HealthBarController> healthBarController;  // may be empty
    bool regeneratesHealth = false;
    float maxHealth = 0.0f;
    float regainHealthPeriod = 3.0f;         // seconds of quiet before health comes back
    float regainHealthUnitDelay = 0.3f;      // seconds between two steps of one health point
    float attack = 1.0f;          // damage of one blow this fighter deals
    float attackCooldown = 1.0f;  // seconds after a blow before the next
    engine::Ref<engine::GameObject> deathParticles;  // effect template spawned where it dies
    engine::Ref<engine::GameObject> deathScore;      // second effect template, may be empty
    bool isDead = false;
    // Blows are ignored; a direct DecreaseHealth (kill-all) still applies.
    bool invincible = false;
    bool regainHealthSequenceActive = false;
    engine::Color targetColor{1, 0.2f, 0.2f, 1};  // blink colour of a hit
    bool blockedBlinking = false;

    static constexpr float kHitBlinkSeconds = 0.34f;

    void Start() override;
    // Health regeneration; subclasses that regenerate call it from their own per-frame step.
    void Update() override;

    // A blow from an enemy, a trap or an enemy bullet; `attacker` is what struck (knock-back comes from it).
    void GetDamage(float decrease, engine::GameObject* attacker) override;
    // Lowers health by `decrease` (> 0) and kills at or below zero; nothing once dead.
    void DecreaseHealth(float decrease);
    // Hit by a thrown shot: one point here; enemies decide for themselves.
    virtual void GetProjectileHit(engine::GameObject* attacker);
    // Back to full, the floating bar full again (the revive).
    void ResetHealth();
    // Tweens every visible tint of the fighter's meshes to `blinkingColor` and back `blinkTimes` times, each
    // leg `timeToBlink` seconds. Skipped while a blink runs unless `overrideCurrentBlinking`.
    void MakeBlinkEffects(engine::Color blinkingColor, float timeToBlink, int blinkTimes,
                          bool overrideCurrentBlinking);
    void MakeBlinkEffects() { MakeBlinkEffects(targetColor, kHitBlinkSeconds, 1, false); }
    void Die();
    float healthNow() const override { return health; }

protected:
    // The knock-back of a blow; nothing by default.
    virtual void DisplayDamageEffects(engine::GameObject* attacker) {}
    // Tells whoever keeps count of this kind of fighter that it died.
    virtual void ReportDeath() {}
    // What happens to the object after death: destroyed by default.
    virtual void RemoveAfterDeath();

private:
    engine::Routine RegainHealthSequence();

    // Run-time state.
    float healthRegenerationCounter = 0.0f;  // seconds since the last hit or regeneration step
    bool regainHealthAvaliable = false;
};

}  // namespace game
