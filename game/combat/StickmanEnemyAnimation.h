#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Cosmetic, on enemy bodies: the body grows in from nothing, then breathes for as long as it lives.
class StickmanEnemyAnimation : public engine::Behaviour {
public:
    ENGINE_COMPONENT(StickmanEnemyAnimation)

    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kBreathSeconds = 0.3f;  // one way; the breath loops back and forth
    static constexpr float kBreathHeight = 0.02f;  // added to the y scale at the top of a breath

    void Start() override;
};

}  // namespace game
