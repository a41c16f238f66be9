#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line from `origin` along `direction` (kept unit length by the constructor).
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(Normalized(direction)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
