/*
 * Checks that SimplifyPolyline drops points without moving the line further than the tolerance,
 * using a separate distance measure to judge the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Polyline.h"

namespace engine {
namespace {

// Gives the shortest distance from a point to any segment of the line. Neighbouring points must
// differ, because a segment of zero length would divide by zero.
float DistanceToPolyline(Vector3 p, const std::vector<Vector3>& line) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector3 ab = line[i + 1] - line[i];
        // The projection is clamped to 0..1 so that the nearest point stays on the segment and not
        // on its endless extension.
        const float t = glm::clamp(glm::dot(p - line[i], ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (line[i] + ab * t)));
    }
    return best;
}

TEST(SimplifyPolyline, KeepsTheEndsAndTheShapeWithinTheToleranceWithFarFewerPoints) {
    // A densely sampled stroke of thousands of points (one per frame of a slow drag), with a sharp corner.
    std::vector<Vector3> stroke;
    // Dividing by 4999 makes the last t exactly 1. The first half waves along x, and the second
    // turns sharply up y at x = 0.5.
    for (int i = 0; i < 5000; ++i) {
        const float t = i / 4999.0f;
        stroke.push_back(t < 0.5f ? Vector3(t, 0.05f * std::sin(t * 30), 0)
                                  : Vector3(0.5f, t - 0.5f, 0.01f * t));
    }
    const float tolerance = 0.004f;
    const std::vector<Vector3> kept = SimplifyPolyline(stroke, tolerance);
    ASSERT_GE(kept.size(), 3u);
    EXPECT_LT(kept.size(), 200u);
    EXPECT_EQ(kept.front(), stroke.front());
    EXPECT_EQ(kept.back(), stroke.back());
    // The measure covers the dropped points too, and the extra 0.1 percent allows for float
    // rounding.
    for (const Vector3& p : stroke) ASSERT_LE(DistanceToPolyline(p, kept), tolerance * 1.001f);
}

TEST(SimplifyPolyline, StraightRunsCollapseToTheirEndsAndShortLinesComeBackAsTheyAre) {
    // The repeated point (2, 2, 2) makes a segment of zero length, which must collapse as well,
    // even at a tolerance of 0.
    const std::vector<Vector3> straight{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {3, 3, 3}};
    EXPECT_EQ(SimplifyPolyline(straight, 0.0f), (std::vector<Vector3>{{0, 0, 0}, {3, 3, 3}}));
    const std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(SimplifyPolyline(two, 1.0f), two);
    EXPECT_TRUE(SimplifyPolyline({}, 1.0f).empty());
    // A closed loop: the far side is kept even though the ends meet.
    const std::vector<Vector3> loop{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    EXPECT_GE(SimplifyPolyline(loop, 0.1f).size(), 3u);
}

}  // namespace
}  // namespace engine
