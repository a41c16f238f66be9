/*
 * Resolves anchors, pivot, size and local rotation and scale into a Frame: a rectangle around the
 * pivot plus a matrix from there to canvas units. FrameOf climbs to the root canvas and applies
 * FrameIn on the way back down, and most queries build on it, with ScaleOf turning canvas units
 * into pixels. Nothing is cached here, so a changed field shows in the next query, at the cost of
 * a walk up the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
glm::mat3 Translate2(Vector2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are column-major: m[2] is the third column, which holds the translation.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
// Scales first, then rotates: each column is a rotated axis times that axis's scale.
glm::mat3 RotateScale2(float degrees, Vector2 s) {
    const float r = glm::radians(degrees), c = std::cos(r), si = std::sin(r);
    glm::mat3 m(1.0f);
    // Positive z rotation turns counter-clockwise on screen (y up), as UI rotations do.
    m[0] = glm::vec3(c * s.x, si * s.x, 0);
    m[1] = glm::vec3(-si * s.y, c * s.y, 0);
    return m;
}
Vector2 Apply(const glm::mat3& m, Vector2 p) { return Vector2(m * glm::vec3(p, 1.0f)); }
}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

// The offsets are the corners' distances from their anchors: sizeDelta 100, pivot 0.5 and position
// 0 give -50 here and 50 in offsetMax.
Vector2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1) - pivot); }

// Moves the minimum corner and leaves the maximum one in place. With pivot 0.5 and a delta of 10
// the size shrinks by 10 and the position rises by 5, so offsetMax changes by 5 - 5 = 0.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 delta = offset - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 delta = offset - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

// A root canvas ends the climb; a nested one is treated like any other rectangle. An object
// without a RectTransform passes its parent's frame on unchanged.
RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled() && canvas->isRootCanvas()) {
        return {canvas->rect(), glm::mat3(1.0f)};
    }
    Frame parent;
    if (Transform* p = object.transform().parent()) {
        parent = FrameOf(p->gameObject());
    } else if (World::HasCurrent()) {
        parent.rect = {0, 0, static_cast<float>(World::Current().screenWidth()),
                       static_cast<float>(World::Current().screenHeight())};
    }
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->FrameIn(parent);
    return parent;
}

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
    const Vector2 parentMin = parent.rect.min(), parentSize = parent.rect.size();
    // In a parent 1000 wide, anchors 0.25 and 0.75 with sizeDelta -20 give a width of 500 - 20 =
    // 480. With equal anchors the first term vanishes and sizeDelta is the size itself.
    const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    const Vector2 anchorRef = parentMin + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
    const Vector2 pivotPos = anchorRef + anchoredPosition;
    const Transform& t = transform();
    const Vector3 scale = t.localScale();
    const float rotationZ = t.localEulerAngles().z;
    Frame frame;
    // The pivot becomes the local origin, so rotation and scale turn around it. This is also why
    // children must add parentMin, which is seldom zero.
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    frame.matrix = parent.matrix * Translate2(pivotPos) * RotateScale2(rotationZ, {scale.x, scale.y});
    return frame;
}

Rect RectTransform::rect() const {
    Frame parent;
    if (Transform* p = transform().parent()) parent = FrameOf(p->gameObject());
    return FrameIn(parent).rect;
}

// The anchors stay, so sizeDelta takes what their span leaves over: 300 wanted with a span of 200
// stores 100. The pivot point does not move, so the rectangle grows around it.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Frame parent;
    if (Transform* p = transform().parent()) parent = FrameOf(p->gameObject());
    const float span = (anchorMax[axis] - anchorMin[axis]) * parent.rect.size()[axis];
    sizeDelta[axis] = size - span;
}

glm::mat3 RectTransform::canvasMatrix() const { return FrameOf(gameObject()).matrix; }

// Gives the axis-aligned box around the four transformed corners, which for a rotated rectangle is
// larger than the rectangle itself.
Rect RectTransform::canvasRect() const {
    const Frame f = FrameOf(gameObject());
    Vector2 corners[4] = {f.rect.min(), {f.rect.xMax(), f.rect.y}, f.rect.max(), {f.rect.x, f.rect.yMax()}};
    Vector2 lo(1e30f), hi(-1e30f);
    for (Vector2 c : corners) {
        const Vector2 p = Apply(f.matrix, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Runs to the top without stopping at the first match, so the outermost enabled canvas wins.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

// With no enabled canvas above, a unit counts as one pixel, in line with the screen-sized frame
// FrameOf falls back to.
static float ScaleOf(const RectTransform& rt) {
    Canvas* c = rt.canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Rect RectTransform::screenRect() const {
    const Rect r = canvasRect();
    const float s = ScaleOf(*this);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vector2 RectTransform::position() const { return Apply(canvasMatrix(), Vector2(0)) * ScaleOf(*this); }

void RectTransform::SetPosition(Vector2 screenPoint) {
    const Vector2 target = screenPoint / ScaleOf(*this);
    const Vector2 current = Apply(canvasMatrix(), Vector2(0));
    // Move in the parent's space: the offset on the canvas mapped back through the parent's matrix.
    glm::mat3 parentMatrix(1.0f);
    if (Transform* p = transform().parent()) parentMatrix = FrameOf(p->gameObject()).matrix;
    const float det = glm::determinant(parentMatrix);
    // A parent scaled to zero has no inverse, so the position is left as it was.
    if (std::abs(det) < 1e-12f) return;
    const glm::mat3 inverse = glm::inverse(parentMatrix);
    // The third component is 0 because this is a difference between points: the parent's
    // translation must not be added to it.
    anchoredPosition += Vector2(inverse * glm::vec3(target - current, 0.0f));
}

// The point is taken into local space, so a rotated rectangle is tested by its true outline and
// not by the box from screenRect.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Frame f = FrameOf(gameObject());
    const float det = glm::determinant(f.matrix);
    if (std::abs(det) < 1e-9f || f.rect.width <= 0 || f.rect.height <= 0) return false;
    const Vector2 local = Apply(glm::inverse(f.matrix), screenPoint / ScaleOf(*this));
    return f.rect.Contains(local);
}

}  // namespace engine
