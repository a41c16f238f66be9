#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// How a canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    // scale = min(screenW / refW, screenH / refH): the whole reference area always fits the screen and the
    // extra room goes to the longer side. The default: a resized desktop window never cuts widgets off.
    Expand,
    // scale blends (in log space) between matching the width (0) and the height (1), `matchWidthOrHeight`.
    MatchWidthOrHeight,
};

// The root of a screen-space UI drawn over the 3D view. Its children lay out in canvas units on a canvas of
// (screen size / scaleFactor), origin at the bottom left; at 1080×1920 pixels one unit is one pixel.
// Canvases draw in increasing `sortingOrder`, and children after their parents in hierarchy order.
class Canvas final : public Component {
public:
    ENGINE_COMPONENT(Canvas)
    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode matchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // 0..1, for MatchWidthOrHeight
    int sortingOrder = 0;

    float scaleFactor() const;  // screen pixels per canvas unit
    Vector2 size() const;       // canvas units
    Rect rect() const { return {0, 0, size().x, size().y}; }
    // A nested canvas lays out as a normal rectangle of its parent canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * scaleFactor(); }
    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / scaleFactor(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    NotCopied<bool> registered_;
};

}  // namespace engine
