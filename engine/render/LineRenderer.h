#pragma once
#include <vector>

#include "engine/render/LineShape.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a flat ribbon facing the camera. Width and colour run from the start values at the
// first point to the end values at the last; the colour multiplies the material's tint (white without one).
class LineRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(LineRenderer)
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points repeat the last one (or the origin)
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) {
        positions_ = std::move(positions);
        shape_->PointsChangedFrom(0);
    }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // false: points are in the object's local space
    bool loop = false;
    int numCapVertices = 4;  // round caps (segments per half circle); 0 = square ends

    Vector3 WorldPoint(int index) const;
    Bounds bounds() const override;
    // The strip as the draw lists last built it; live state, never copied.
    LineShape& shape() { return shape_; }

private:
    std::vector<Vector3> positions_;
    NotCopied<LineShape> shape_;  // a copy builds its own from its own points
};

}  // namespace engine
