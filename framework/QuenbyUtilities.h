#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// Stateless helpers of the studio framework.
class QuenbyUtilities {
public:
    // Linear remap without clamping.
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
    // Level numbers for event names: "005", "042", "100", "1234".
    static std::string Zerotize(int32_t level);
    // Component-wise product.
    static engine::Vector3 Times(engine::Vector3 a, engine::Vector3 b);
    // The eight corners, z varying fastest: (−,−,−), (−,−,+), (−,+,−) … (+,+,+).
    static std::array<engine::Vector3, 8> GetCorners(const engine::Bounds& box, bool includePosition);
    // Axis-aligned box around the mapped corners of a box given in the transform's local space.
    static engine::Bounds TransformBounds(const engine::Transform& transform, const engine::Bounds& box);
    // The same from world space into the transform's local space.
    static engine::Bounds InverseTransformBounds(const engine::Transform& transform,
                                                 const engine::Bounds& box);
};

}  // namespace game
