/*
 * Fades one overlay colour: FadeTo records start, target and duration, and Run counts the time
 * down and blends.
 */
#include "engine/ui/ScreenFade.h"

namespace engine {

ScreenFade& ScreenFade::current() { return World::Current().GetSystem<ScreenFade>(); }

void ScreenFade::FadeTo(Color color, float seconds) {
    if (seconds <= 0) {
        color_ = color;
        remaining_ = 0;
        return;
    }
    // Starting from the current colour lets a new fade interrupt one without a jump.
    from_ = color_;
    to_ = color;
    total_ = remaining_ = seconds;
}

void ScreenFade::Run(FrameStage, float dt) {
    if (remaining_ <= 0) return;
    remaining_ -= dt;
    color_ = remaining_ <= 0 ? to_ : Color::Lerp(from_, to_, 1.0f - remaining_ / total_);
}

}  // namespace engine
