#pragma once

namespace engine {

// Easing curves of the tweening library; t runs over [0, 1].
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot of the Back eases and amplitude of the Elastic ones.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Ease of every tween that sets none (sequences excepted: they default to Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value at t in [0, 1]; exact at both ends. `period` (seconds of curve, 0 = the standard
// 0.3 or 0.45) only matters to Elastic.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

}  // namespace engine
