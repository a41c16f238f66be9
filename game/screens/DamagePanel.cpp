/*
 * Fades an overlay in and out on request, each request replacing a fade still under way.
 */
#include "game/screens/DamagePanel.h"

#include "engine/core/Wiring.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"

namespace game {

void DamagePanel::Start() {
    // A show requested before Start has already begun its fade, and shown_ keeps this line from
    // resetting it.
    if (overlay && !shown_) overlay->color.a = 0;
}

void DamagePanel::ShowDamagePanel() {
    shown_ = true;
    if (!engine::Wired(*this, "overlay", overlay)) return;
    engine::Tween::KillTweensOf(*overlay);
    engine::TweenFade(*overlay, shownAlpha, kFadeSeconds);
}

void DamagePanel::HideDamagePanel() {
    shown_ = false;
    if (!engine::Wired(*this, "overlay", overlay)) return;
    engine::Tween::KillTweensOf(*overlay);
    engine::TweenFade(*overlay, 0, kFadeSeconds);
}

}  // namespace game
