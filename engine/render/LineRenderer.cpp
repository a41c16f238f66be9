/*
 * Stores a line's points, converts them to world space and measures their box. SetPosition tells
 * the LineShape the lowest index that moved, which limits what its next Build reworks. Reading an
 * index outside the list gives the origin instead of failing.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    const Vector3 fill = positions_.empty() ? Vector3(0) : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[index] = position;
    shape_->PointsChangedFrom(index);
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3(0);
}

Vector3 LineRenderer::WorldPoint(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform().position(), Vector3(0));
    Vector3 lo = WorldPoint(0), hi = lo;
    for (int i = 1; i < positionCount(); ++i) {
        lo = glm::min(lo, WorldPoint(i));
        hi = glm::max(hi, WorldPoint(i));
    }
    Bounds b;
    // The box covers the ribbon and not just its centre line: widths of 0.1 and 0.3 pad every side
    // by 0.15.
    b.SetMinMax(lo - Vector3(std::max(startWidth, endWidth) * 0.5f),
                hi + Vector3(std::max(startWidth, endWidth) * 0.5f));
    return b;
}

}  // namespace engine
