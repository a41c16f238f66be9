#pragma once
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// A full-screen colour over everything (UI included), faded in real time so it also runs while the game is
// paused. Alpha 0 draws nothing.
class ScreenFade : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {FrameStage::Render}; }
    void Run(FrameStage stage, float unscaledDeltaSeconds) override;

    static ScreenFade& current();
    // Fades the overlay to `color` (its alpha is the target) over `seconds` (0 = at once).
    void FadeTo(Color color, float seconds);
    void FadeOut(float seconds, Color color = Color::Black()) {
        FadeTo({color.r, color.g, color.b, 1}, seconds);
    }
    void FadeIn(float seconds) { FadeTo({color_.r, color_.g, color_.b, 0}, seconds); }
    Color color() const { return color_; }
    bool fading() const { return remaining_ > 0; }

private:
    Color color_{0, 0, 0, 0};
    Color from_, to_;
    float remaining_ = 0, total_ = 0;
};

}  // namespace engine
