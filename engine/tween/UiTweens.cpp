/*
 * Builds tweens from a getter and a setter that read and write one property of a widget or
 * material, then sets that object as the tween's target. The lambdas outlive the call that makes
 * them, so they hold a Ref instead of the reference passed in. Once the Ref tests false, the
 * getter gives a fallback value and the setter does nothing. The material versions also depend on
 * a property name, which they check before building anything.
 */
#include "engine/tween/UiTweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

Tween TweenColor(Graphic& graphic, Color end, float duration) {
    Ref<Graphic> g(&graphic);
    return Tween::To([g] { return g ? g->color : Color(); },
                     [g](Color c) {
                         if (g) g->color = c;
                     },
                     end, duration)
        .SetTarget(&graphic);
}

// Reads and writes only the alpha, so red, green and blue set elsewhere during the fade are kept.
// A TweenColor running on the same graphic writes all four channels, so the two would overwrite
// each other's alpha.
Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
    Ref<Graphic> g(&graphic);
    return Tween::To([g] { return g ? g->color.a : 0.0f; },
                     [g](float a) {
                         if (g) g->color.a = a;
                     },
                     endAlpha, duration)
        .SetTarget(&graphic);
}

Tween TweenFillAmount(Image& image, float end, float duration) {
    Ref<Image> i(&image);
    return Tween::To([i] { return i ? i->fillAmount() : 0.0f; },
                     [i](float v) {
                         // Goes through the setter method, while the colour and alpha tweens
                         // assign their fields directly.
                         if (i) i->SetFillAmount(v);
                     },
                     std::clamp(end, 0.0f, 1.0f), duration)
        .SetTarget(&image);
}

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
    Ref<CanvasGroup> g(&group);
    return Tween::To([g] { return g ? g->alpha : 0.0f; },
                     [g](float a) {
                         if (g) g->alpha = a;
                     },
                     endAlpha, duration)
        .SetTarget(&group);
}

Tween TweenAnchorPos(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> r(&rect);
    return Tween::To([r] { return r ? r->anchoredPosition : Vector2(0); },
                     [r](Vector2 p) {
                         if (r) r->anchoredPosition = p;
                     },
                     end, duration)
        .SetTarget(&rect);
}

// The axis is a template argument, so the lambdas use it without capturing it. Each instance
// touches one component, which lets an X and a Y tween with different durations run on the same
// rectangle; TweenAnchorPos writes both components and would override either.
template <int Axis>
static Tween AnchorAxis(RectTransform& rect, float end, float duration) {
    Ref<RectTransform> r(&rect);
    return Tween::To([r] { return r ? r->anchoredPosition[Axis] : 0.0f; },
                     [r](float v) {
                         if (r) r->anchoredPosition[Axis] = v;
                     },
                     end, duration)
        .SetTarget(&rect);
}

Tween TweenAnchorPosX(RectTransform& rect, float end, float duration) {
    return AnchorAxis<0>(rect, end, duration);
}
Tween TweenAnchorPosY(RectTransform& rect, float end, float duration) {
    return AnchorAxis<1>(rect, end, duration);
}

Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> r(&rect);
    return Tween::To([r] { return r ? r->sizeDelta : Vector2(0); },
                     [r](Vector2 s) {
                         if (r) r->sizeDelta = s;
                     },
                     end, duration)
        .SetTarget(&rect);
}

// The end is passed on unclamped, unlike in TweenFillAmount. With linear easing from 0 to 2, the
// value handed to the list is already 1 at half the duration.
Tween TweenHorizontalNormalizedPos(ScrollRect& scroll, float end, float duration) {
    Ref<ScrollRect> s(&scroll);
    return Tween::To([s] { return s ? s->horizontalNormalizedPosition() : 0.0f; },
                     [s](float v) {
                         if (s) s->SetHorizontalNormalizedPosition(v);
                     },
                     end, duration)
        .SetTarget(&scroll);
}

Tween TweenVerticalNormalizedPos(ScrollRect& scroll, float end, float duration) {
    Ref<ScrollRect> s(&scroll);
    return Tween::To([s] { return s ? s->verticalNormalizedPosition() : 0.0f; },
                     [s](float v) {
                         if (s) s->SetVerticalNormalizedPosition(v);
                     },
                     end, duration)
        .SetTarget(&scroll);
}

Tween TweenColor(Material& material, Color end, std::string_view property, float duration) {
    // Checked once, before the tween exists; the lambdas don't test for the property again.
    if (!material.HasProperty(property)) return {};
    Ref<Material> m(&material);
    // The lambdas need their own copy of the name, since the characters behind a string_view may
    // be gone by the time they run.
    std::string name(property);
    return Tween::To([m, name] { return m ? m->GetColor(name) : Color(); },
                     [m, name](Color c) {
                         if (m) m->SetColor(name, c);
                     },
                     end, duration)
        .SetTarget(&material);
}

// Takes the property check, and the null handle when it fails, from the overload it calls.
Tween TweenColor(Material& material, Color end, float duration) {
    return TweenColor(material, end, "_Color", duration);
}

Tween TweenFade(Material& material, float endAlpha, std::string_view property, float duration) {
    if (!material.HasProperty(property)) return {};
    Ref<Material> m(&material);
    std::string name(property);
    return Tween::To([m, name] { return m ? m->GetColor(name).a : 0.0f; },
                     [m, name](float a) {
                         if (!m) return;
                         // The colour is read afresh on each call and only its alpha replaced, so
                         // changes made to the other channels during the fade survive.
                         Color c = m->GetColor(name);
                         c.a = a;
                         m->SetColor(name, c);
                     },
                     endAlpha, duration)
        .SetTarget(&material);
}

}  // namespace engine
