#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class Image;
}

namespace game {

// The creature's health bar on the HUD: a filled image that pops in when the creature is sent and shrinks
// away when it reaches zero.
class HealthBarControllerUI : public engine::Behaviour {
public:
    ENGINE_COMPONENT(HealthBarControllerUI)

    engine::Ref<engine::Image> healthImage;  // filled image, fill 0..1
    float maxHealth = 100.0f;
    float currentHealth = 100.0f;
    engine::Event<> OnReachedZeroHealth;

    static constexpr float kAnimationSeconds = 0.3f;

    void Awake() override;
    void Start() override;

    // Shows `fighter`'s health, full, and from now on follows it (the last fighter followed).
    void Follow(LevelFighter& fighter);

    // Full at `health`; shows the bar, scaling it in.
    void SetHealth(float health);
    // Same clamping as the floating bar; a negative `decrease` shows health coming back.
    void DecreaseHealth(float decrease);
    // Scales the bar away, then hides it.
    void Deactivate();

private:
    engine::Connection reachedZero_;
    engine::Connection healthSet_;
    engine::Connection healthChanged_;
    engine::Vector3 shownScale_{1};
};

}  // namespace game
