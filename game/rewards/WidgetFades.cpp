/*
 * Makes the images or the texts below an object appear gradually, through one template shared by
 * both widget types.
 */
#include "game/rewards/WidgetFades.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

template <class Widget>
void FadeIn(engine::GameObject& root, float seconds, engine::Ease ease, float delay) {
    for (Widget* widget : root.GetComponentsInChildren<Widget>(true)) {
        // Read before the zeroing because it is the tween's target: a widget at 0.6 returns to
        // 0.6. A call during a running fade would take the partial opacity as the target.
        const float authored = widget->color.a;
        widget->color.a = 0;
        engine::TweenFade(*widget, authored, seconds).SetEase(ease).SetDelay(delay);
    }
}

}  // namespace

void FadeInImages(engine::GameObject& root, float seconds, engine::Ease ease, float delay) {
    FadeIn<engine::Image>(root, seconds, ease, delay);
}

void FadeInTexts(engine::GameObject& root, float seconds, engine::Ease ease, float delay) {
    FadeIn<engine::Text>(root, seconds, ease, delay);
}

}  // namespace game
