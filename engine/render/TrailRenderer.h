#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon left behind by a moving object: a point is added when the object has moved `minVertexDistance`
// since the last one, and points older than `time` seconds fall off. Widths and colours run from the
// object (start) to the oldest point (end).
class TrailRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(TrailRenderer)
    // A copy starts without points.

    float time = 0.5f;               // seconds a point lives, > 0
    float minVertexDistance = 0.1f;  // world units
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    struct Point {
        Vector3 position;
        double birth;
    };
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_->clear(); }
    int positionCount() const { return static_cast<int>(points_->size()); }

    // Called by the engine after LateUpdate with the game time.
    void Simulate(double now);
    double now() const { return now_; }
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    NotCopied<std::vector<Point>> points_;
    NotCopied<double> now_;
};

}  // namespace engine
