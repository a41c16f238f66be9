/*
 * Offers stateless number, text and box helpers. The two bounds transforms share MapBounds, which
 * maps the box's corners and encloses the results, so a rotated box comes back axis-aligned and
 * possibly larger.
 */
#include "framework/QuenbyUtilities.h"

#include "engine/core/Transform.h"

namespace game {
namespace {

template <class Map>
engine::Bounds MapBounds(const engine::Bounds& box, Map map) {
    // Starts at the mapped centre with no size; starting at the origin would stretch the result to
    // include it.
    engine::Bounds result(map(box.center), engine::Vector3(0));
    for (const engine::Vector3& corner : QuenbyUtilities::GetCorners(box, true))
        result.Encapsulate(map(corner));
    return result;
}

}  // namespace

float QuenbyUtilities::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    // Remapping 5 from 0..10 to 100..200 gives 150, and 15 gives 250. The two source limits must
    // differ, as their difference is the divisor.
    return toMin + (from - fromMin) / (fromMax - fromMin) * (toMax - toMin);
}

std::string QuenbyUtilities::Zerotize(int32_t level) {
    std::string digits = std::to_string(level);
    if (level < 10) return "00" + digits;
    if (level < 100) return "0" + digits;
    return digits;
}

engine::Vector3 QuenbyUtilities::Times(engine::Vector3 a, engine::Vector3 b) { return a * b; }

std::array<engine::Vector3, 8> QuenbyUtilities::GetCorners(const engine::Bounds& box, bool includePosition) {
    const engine::Vector3 origin = includePosition ? box.center : engine::Vector3(0);
    std::array<engine::Vector3, 8> corners;
    size_t i = 0;
    // The loop order fixes the indices: corner 5 is (+,−,+).
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) corners[i++] = origin + box.extents * engine::Vector3(sx, sy, sz);
    return corners;
}

engine::Bounds QuenbyUtilities::TransformBounds(const engine::Transform& transform,
                                                const engine::Bounds& box) {
    return MapBounds(box, [&](engine::Vector3 p) { return transform.TransformPoint(p); });
}

engine::Bounds QuenbyUtilities::InverseTransformBounds(const engine::Transform& transform,
                                                       const engine::Bounds& box) {
    return MapBounds(box, [&](engine::Vector3 p) { return transform.InverseTransformPoint(p); });
}

}  // namespace game
