/*
 * Eases a platform towards one end of its path and swaps the target on arrival.
 */
#include "game/course/BridgeAnimation.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace game {

void BridgeAnimation::Start() {
    originalPosition = transform().position();
    finalPosition = originalPosition + engine::Vector3(xMovement, 0, 0);
    targetPosition = finalPosition;
    goToOriginal = false;
}

void BridgeAnimation::Update() {
    // With a factor of 0.2 and 3.5 m to go, one frame covers 0.7 m and the next 0.56 m.
    const engine::Vector3 position = glm::mix(transform().position(), targetPosition, lerpFactor);
    transform().SetPosition(position);
    // Each step covers only a share of the way, so arrival needs a tolerance.
    if (glm::distance(position, targetPosition) < minDistance) {
        goToOriginal = !goToOriginal;
        targetPosition = goToOriginal ? originalPosition : finalPosition;
    }
}

}  // namespace game
