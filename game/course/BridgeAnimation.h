#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// A platform that shuttles for ever between its start and a point `xMovement` metres along x.
class BridgeAnimation : public engine::Behaviour {
public:
    ENGINE_COMPONENT(BridgeAnimation)

    float xMovement = 3.5f;      // metres
    float lerpFactor = 0.2f;     // share of the remaining way covered each frame, (0, 1]
    float minDistance = 0.001f;  // metres from an end at which the bridge turns
    engine::Vector3 finalPosition{0};
    engine::Vector3 originalPosition{0};

    void Start() override;
    void Update() override;

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Run-time state.
    engine::Vector3 targetPosition{0};
    bool goToOriginal = false;
};

}  // namespace game
