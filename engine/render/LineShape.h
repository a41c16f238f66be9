#pragma once
#include <climits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct EffectBatch;
class LineRenderer;

// The camera-facing strip of a line renderer as it was last built: the points in world space, their
// distance along the line and their sideways directions. A build after points were only appended works
// out just the new points (and the old last one, whose neighbour changed); the widths and colours, which
// run from start to end over the whole length, are laid on again each time, a few multiply-adds a point.
// Whatever changed otherwise (the object moved, another eye, points rewritten) rebuilds from there.
class LineShape {
public:
    // The line's points from `index` on are new or were moved.
    void PointsChangedFrom(int index) { firstChanged_ = std::min(firstChanged_, index); }
    void Clear();

    // Appends the line's strip as seen from `eye` to `batch`; returns the line's world bounds (as
    // LineRenderer::bounds gives them). A line of fewer than two points adds nothing.
    Bounds Build(const LineRenderer& line, Vector3 eye, EffectBatch& batch);

private:
    struct Point {
        Vector3 position;  // world
        float along;       // world distance from the first point
        Vector3 side;      // unit, across the strip
    };
    std::vector<Point> points_;  // the line's points, then the first again for a loop
    int lineCount_ = 0;          // the line's points among them
    int firstChanged_ = 0;
    bool loop_ = false;
    Matrix4 model_{1.0f};
    bool worldSpace_ = true;
    Vector3 eye_{0};
    Vector3 lo_{0}, hi_{0};  // of the line's points
};

}  // namespace engine
