#pragma once
// One-line tweens for UI widgets and material colours. Each tween's target is the widget (or material), so
// Tween::KillTweensOf(widget) finds it and a destroyed widget ends it silently.
#include <string_view>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
class ScrollRect;

// Image and Text colours (all four channels), alpha only, and an image's fill amount (end clamped 0..1).
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenFade(Graphic& graphic, float endAlpha, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
Tween TweenFade(CanvasGroup& group, float endAlpha, float duration);

// Layout rectangle, canvas units.
Tween TweenAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween TweenAnchorPosX(RectTransform& rect, float end, float duration);
Tween TweenAnchorPosY(RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration);

// Scroll list positions, 0..1 (an end outside is clamped by the list as it is applied).
Tween TweenHorizontalNormalizedPos(ScrollRect& scroll, float end, float duration);
Tween TweenVerticalNormalizedPos(ScrollRect& scroll, float end, float duration);

// A named colour property of a material ("_Color", "_MainColor"). A material without that property gets
// no tween: the returned handle is null (not valid).
Tween TweenColor(Material& material, Color end, std::string_view property, float duration);
Tween TweenColor(Material& material, Color end, float duration);  // "_Color"
Tween TweenFade(Material& material, float endAlpha, std::string_view property, float duration);

}  // namespace engine
