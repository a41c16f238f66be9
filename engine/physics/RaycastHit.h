#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a physics query. The collider pointer is valid until the end of the frame.
struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;  // metres from the query origin along its direction
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// How queries treat trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
