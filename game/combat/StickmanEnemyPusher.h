#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/combat/StickmanEnemy.h"

namespace engine {
class Material;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

// The pusher: it never walks; every pushingPeriod it charges up (tinted, squashed) and dashes at the
// defender with an impulse. The dash itself does no harm: its body does, on contact.
class StickmanEnemyPusher : public StickmanEnemy {
public:
    ENGINE_COMPONENT(StickmanEnemyPusher)

    engine::Color loadingColor{1, 0.6f, 0.1f, 1};  // tint while charging
    float pushingPeriod = 4.0f;                    // seconds between dashes
    bool pushingEnabled = false;
    float impulseForce = 200.0f;  // dash impulse
    float loadingTime = 0.8f;     // seconds of charge-up
    float squashSize = 0.1f;      // y scale while charging
    std::vector<engine::Ref<engine::ParticleSystem>> loadingParticles;
    engine::Ref<engine::GameObject> explosionParticles;  // effect template at the dash, may be empty
    engine::Event<> OnEnemyLoading, OnEnemyPushing;
    bool invincibleWhenLoading = false;  // from charge-up to the end of the dash
    engine::Ref<engine::ParticleSystem> stunnedParticles;  // shown between dashes, may be empty
    std::vector<engine::Ref<engine::ParticleSystem>> fireParticles;  // played during the dash
    float detectionRadius = 10000.0f;
    bool enemyActivated = false;
    // The tint each material property had before the first charge, recorded once.
    struct RememberedColor {
        std::weak_ptr<engine::Material> material;
        std::string property;
        engine::Color color;
    };
    std::vector<RememberedColor> previousColor;

    static constexpr float kActivationPause = 1.0f;  // seconds after waking before the dash clock runs
    static constexpr float kDashSeconds = 0.4f;
    static constexpr float kReleaseSeconds = 0.3f;
    static constexpr float kColorBackSeconds = 0.3f;

    void OnEnable() override;
    void Update() override;
    // Tints every visible material property to `colour` over `timeToBlink` and leaves it there; the first
    // call ever records the colours it tints away from. `blinkTimes` is not used.
    void GoTargetColor(engine::Color colour, float timeToBlink, int blinkTimes, bool overrideCurrentBlinking);
    // Back to the recorded colours, property by property.
    void GoToPreviousColor();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::Routine EnablePushingLater();
    engine::Routine Dash();

    // Run-time state.
    float pushingCounter = 0.0f;                   // seconds since the last dash began
    engine::Ref<engine::TrailRenderer> trailRenderer;    // taken at activation, shown during the dash
    bool previousColorRecorded = false;  // the list exists
    bool rememberColor = false;
};

}  // namespace game
