#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The points of a polyline that keep its shape within `tolerance` (same units as the points, >= 0):
// every dropped point lies at most that far from the simplified line (Ramer–Douglas–Peucker). The first
// and last points are always kept; fewer than three points come back unchanged.
std::vector<Vector3> SimplifyPolyline(std::span<const Vector3> points, float tolerance);

}  // namespace engine
