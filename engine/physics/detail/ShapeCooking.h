#pragma once
// Private to the physics implementation: never include from a header outside engine/physics/detail.
#include "engine/core/Math.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {

// Builds the collider's Bullet shape for its object's current lossy `scale`; leaves no shape for an empty
// mesh. Reads the collider's settings and its body's kinematic flag, so a change to either cooks again.
void CookShape(ColliderState& c, Vector3 scale);

}  // namespace engine::detail
