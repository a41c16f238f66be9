/*
 * Thins a polyline by splitting index spans at the point farthest from the segment between the
 * span's ends, until no interior point exceeds the tolerance. Distances stay squared throughout,
 * and a flag per input point marks the survivors, so they come out in input order whatever order
 * the spans were handled in.
 */
#include "engine/render/Polyline.h"

#include <utility>

#include <glm/geometric.hpp>

namespace engine {
namespace {

float SquaredDistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A segment of zero length, as when a closed stroke's two ends coincide, takes t = 0 and
    // measures the distance to that point instead of dividing by zero.
    const float t = length2 > 0 ? glm::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const Vector3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

}  // namespace

std::vector<Vector3> SimplifyPolyline(std::span<const Vector3> points, float tolerance) {
    const size_t n = points.size();
    if (n < 3) return {points.begin(), points.end()};
    const float tolerance2 = tolerance * tolerance;
    std::vector<bool> keep(n, false);
    keep.front() = keep.back() = true;
    // Spans still to split, on an explicit stack: a stroke of thousands of points must not recurse deeply.
    std::vector<std::pair<size_t, size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        // Lower than a squared distance can be, so the first interior point is taken even at
        // distance 0; index stays at first when the span has no interior.
        float farthest = -1;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            const float d = SquaredDistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (index == first || farthest <= tolerance2) continue;
        keep[index] = true;
        spans.emplace_back(first, index);
        spans.emplace_back(index, last);
    }
    std::vector<Vector3> kept;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) kept.push_back(points[i]);
    return kept;
}

}  // namespace engine
