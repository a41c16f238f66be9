#pragma once
#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The layout rectangle of a UI object, relative to its parent's rectangle.
// - anchorMin/anchorMax: corners of the anchor area as fractions of the parent rectangle;
// - anchoredPosition: the pivot's offset from the anchor reference point (canvas units);
// - sizeDelta: the size minus the anchor span (= the size when the anchors meet);
// - pivot: the point (fraction of the own rectangle) that position, rotation and scale refer to.
// The transform's local scale and rotation about z apply around the pivot; its local position is not used
// by UI layout (move widgets through anchoredPosition or SetPosition).
class RectTransform final : public Component {
public:
    ENGINE_COMPONENT(RectTransform)
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();
    // Anchors and pivot at one point of the parent (e.g. (0.5, 1) top centre), with a size.
    void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    Vector2 offsetMin() const;  // lower-left corner offset from the lower-left anchor
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The own rectangle in local space (origin at the pivot), in canvas units.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 = horizontal, 1 = vertical

    // Local space (pivot origin) to canvas units of the root canvas, including scale and rotation.
    glm::mat3 canvasMatrix() const;
    // Bounding box of the rectangle on the root canvas, in canvas units and in screen pixels.
    Rect canvasRect() const;
    Rect screenRect() const;
    // The pivot in screen pixels; SetPosition moves the widget so its pivot lands on the given pixel.
    Vector2 position() const;
    void SetPosition(Vector2 screenPoint);
    // Whether a screen pixel lies inside the (scaled, rotated) rectangle. False when scaled to zero.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    Canvas* canvas() const;  // the root canvas above (or on) this object

    // Internal to UI layout: the parent's local rectangle and matrix.
    struct Frame {
        Rect rect;
        glm::mat3 matrix{1.0f};
    };
    static Frame FrameOf(const GameObject& object);
    // Own frame inside a given parent frame.
    Frame FrameIn(const Frame& parent) const;
};

}  // namespace engine
