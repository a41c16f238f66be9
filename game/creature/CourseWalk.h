#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// Where a walker whose colliders sit under `body` may step when it wants to go from `from` to `to` (a step
// along the ground): short of solid walls, sliding along them, and never off the edge of the floor.
// Triggers, projectiles, dynamic bodies (they are pushed, not walked around) and the walker's own colliders
// do not block.
struct CourseWalk {
    float probeHeight = 0.5f;  // world units above the feet where walls are felt; lower edges are steps
    float bodyRadius = 0.3f;   // world units, > 0
    float maxDrop = 1.5f;      // world units of floor below the feet that still count as ground
    // Layers that neither block nor hold up: the walker's own. The probes start inside the walker, and
    // testing them against its own shapes would cost far more than the rest of the walk.
    uint32_t ownLayers = 0;

    engine::Vector3 Step(const engine::Transform& body, engine::Vector3 from, engine::Vector3 to) const;

private:
    uint32_t FeltLayers() const;
    bool Blocked(const engine::Transform& body, engine::Vector3 from, engine::Vector3 step,
                 engine::Vector3* normal) const;
    bool HasGround(const engine::Transform& body, engine::Vector3 at) const;
};

}  // namespace game
