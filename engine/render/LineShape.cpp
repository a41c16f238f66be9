/*
 * Turns a line's points into camera-facing triangles appended to a shared batch. Build first finds
 * how many leading points of the previous strip still hold, recomputes positions, distances and
 * sides after them, and then writes the vertices, indices and caps afresh. The cached points, the
 * inputs they were built with and firstChanged_ must stay in step, because the next Build compares
 * against them to decide what to reuse.
 */
#include "engine/render/LineShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// With no points counted as built, the next Build keeps nothing and starts from the first point.
void LineShape::Clear() {
    points_.clear();
    lineCount_ = 0;
    firstChanged_ = 0;
}

Bounds LineShape::Build(const LineRenderer& line, Vector3 eye, EffectBatch& batch) {
    const int n = line.positionCount();
    const Matrix4 model = line.useWorldSpace ? Matrix4(1.0f) : line.transform().localToWorldMatrix();
    // How many leading points keep their world position and distance along the line.
    int kept = std::min({firstChanged_, lineCount_, n});
    // Each of these changes affects the whole strip, so no cached point can be reused.
    if (line.loop != loop_ || line.useWorldSpace != worldSpace_ || model != model_) kept = 0;
    // How many leading points keep their side too: it depends on both neighbours and on the eye.
    const int keptSides = eye == eye_ ? std::max(0, kept - 1) : 0;
    // The inputs are stored only after the comparisons above, which need the previous build's
    // values.
    loop_ = line.loop;
    worldSpace_ = line.useWorldSpace;
    model_ = model;
    eye_ = eye;
    // INT_MAX stands for "nothing reported": PointsChangedFrom takes the minimum, so the first
    // report after this build replaces it.
    firstChanged_ = INT_MAX;

    // Bounds grow with appended points; anything else takes them from the start again.
    const bool appendedOnly = kept > 0 && kept == lineCount_;
    // Cutting back to the kept points also drops the closing point that a loop added last time.
    points_.resize(static_cast<size_t>(kept));
    for (int i = kept; i < n; ++i) {
        const Vector3 p = line.WorldPoint(i);
        // Distances continue from the previous point, so a kept prefix needs no new summing:
        // points at x = 0, 3 and 7 get 0, 3 and 7.
        const float along = i ? points_[i - 1].along + glm::length(p - points_[i - 1].position) : 0;
        points_.push_back({p, along, Vector3(0)});
    }
    if (!appendedOnly && n > 0) lo_ = hi_ = points_[0].position;
    for (int i = appendedOnly ? kept : 1; i < n; ++i) {
        lo_ = glm::min(lo_, points_[i].position);
        hi_ = glm::max(hi_, points_[i].position);
    }
    lineCount_ = n;
    // The total leaves out a loop's closing segment. On a unit square the corners lie at 0, 1, 2
    // and 3 and the closing point at 4, so its 4/3 is clamped to 1 and it takes the end width and
    // colour.
    const float total = n ? points_[n - 1].along : 0;
    if (loop_ && n > 0) {
        const Vector3 p = points_[0].position;
        points_.push_back({p, points_[n - 1].along + glm::length(p - points_[n - 1].position), Vector3(0)});
    }

    Bounds bounds;
    const float halfWidth = std::max(line.startWidth, line.endWidth) * 0.5f;
    if (n == 0)
        bounds = Bounds(line.transform().position(), Vector3(0));
    else
        bounds.SetMinMax(lo_ - Vector3(halfWidth), hi_ + Vector3(halfWidth));

    const size_t count = points_.size();
    // A single looped point has a count of 2 after closing, so n is tested too.
    if (n < 2 || count < 2) return bounds;
    for (size_t i = static_cast<size_t>(keptSides); i < count; ++i) {
        // The direction at a point runs from its previous to its next neighbour; at either end the
        // point itself replaces the absent one.
        const Vector3 prev = points_[i == 0 ? 0 : i - 1].position,
                      next = points_[i + 1 < count ? i + 1 : count - 1].position;
        const Vector3 tangent = Normalized(next - prev);
        // Perpendicular to both the line and the view direction, which turns the ribbon's flat
        // face to the eye. When the eye looks straight along the line the product vanishes and a
        // fixed side is used.
        Vector3 side = Normalized(glm::cross(tangent, eye - points_[i].position));
        if (side == vec3::zero) side = vec3::right;
        points_[i].side = side;
    }

    const Color tint = line.sharedMaterial() ? line.sharedMaterial()->tint() : Color::White();
    // One colour along the line (the usual case) is the same colour at every point: no blend to work out.
    const bool oneColor = line.startColor == line.endColor;
    const Color lineColor = Multiply(line.startColor, tint);
    auto widthAt = [&](const Point& p) {
        // When all points coincide the total is 0; the test avoids dividing by it and gives the
        // start width.
        return Lerp(line.startWidth, line.endWidth, total > 0 ? std::min(1.0f, p.along / total) : 0);
    };
    auto colorAt = [&](const Point& p) {
        if (oneColor) return lineColor;
        const float t = total > 0 ? std::min(1.0f, p.along / total) : 0;
        return Multiply(Color::Lerp(line.startColor, line.endColor, t), tint);
    };
    // The batch may already hold other geometry, so the indices below are offset by this base.
    const size_t base = batch.vertices.size();
    batch.vertices.resize(base + count * 2);
    // This pointer is valid only until the vertex vector grows again; the caps append to it after
    // the last use here.
    EffectVertex* out = batch.vertices.data() + base;
    for (size_t i = 0; i < count; ++i) {
        const Point& p = points_[i];
        const float width = widthAt(p);
        const Color color = colorAt(p);
        const float v = static_cast<float>(i) / static_cast<float>(count - 1);
        out[i * 2] = {p.position - p.side * width * 0.5f, color, {0, v}};
        out[i * 2 + 1] = {p.position + p.side * width * 0.5f, color, {1, v}};
    }
    const size_t firstIndex = batch.indices.size();
    batch.indices.resize(firstIndex + (count - 1) * 6);
    uint32_t* index = batch.indices.data() + firstIndex;
    for (uint32_t i = 0; i + 1 < count; ++i, index += 6) {
        const uint32_t a = static_cast<uint32_t>(base) + i * 2;
        // For i = 0 and base 0 the two triangles are 0, 1, 2 and 1, 3, 2, sharing the edge from 1
        // to 2.
        index[0] = a;
        index[1] = a + 1;
        index[2] = a + 2;
        index[3] = a + 1;
        index[4] = a + 3;
        index[5] = a + 2;
    }
    const int capSegments = loop_ ? 0 : line.numCapVertices;
    if (capSegments <= 0) return bounds;
    // Each cap is a whole disc around the end point, half of it lying over the strip. With 4 cap
    // vertices it has 10 triangles and 11 vertices, counting the centre.
    for (size_t end : {size_t(0), count - 1}) {
        const Point& p = points_[end];
        const float width = widthAt(p);
        const Color color = colorAt(p);
        const Vector3 toEye = Normalized(eye - p.position);
        // u and w span the plane facing the eye. Seen from straight above or below, the product
        // with up vanishes, hence the fallback.
        Vector3 u = Normalized(glm::cross(toEye, vec3::up));
        if (u == vec3::zero) u = vec3::right;
        const Vector3 w = glm::cross(toEye, u);
        const uint32_t center = static_cast<uint32_t>(batch.vertices.size());
        batch.vertices.push_back({p.position, color, {0.5f, 0.5f}});
        const int segments = capSegments * 2 + 2;
        for (int k = 0; k < segments; ++k) {
            const float a = 6.2831853f * k / segments;
            batch.vertices.push_back(
                {p.position + (u * std::cos(a) + w * std::sin(a)) * width * 0.5f, color, {0.5f, 0.5f}});
        }
        // The remainder closes the fan: with 10 segments, k = 9 joins the last rim vertex to the
        // first.
        for (int k = 0; k < segments; ++k)
            batch.indices.insert(
                batch.indices.end(),
                {center, center + 1 + k, center + 1 + static_cast<uint32_t>((k + 1) % segments)});
    }
    return bounds;
}

}  // namespace engine
