/*
 * Maps a time fraction to an eased fraction with a closed formula for each curve. EaseValue
 * settles both ends first and then picks the formula; the bounce and elastic cases go through
 * helpers. Nothing is stored between calls, and the Back and Elastic curves can leave the range
 * from 0 to 1 on the way.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at 1. n is d squared, so the first reaches 1 at t = 1/d; the second,
// lowest at 0.75, is back at 1 when t = 2/d, because 0.5 squared plus 0.75 is 1. Changing one
// constant alone breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// OutBounce reversed in time and value, so the small bounces come first.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

struct ElasticShape {
    float a, sigma, omega;
};

// Amplitudes below 1 are raised to 1, since asin(1 / a) has no value there. sigma makes a *
// sin(sigma * omega) equal 1, so OutElastic starts from 1 - 1 = 0.
ElasticShape Elastic(float amplitude, float period) {
    float a = amplitude < 1 ? 1 : amplitude;
    float sigma = amplitude < 1 ? period / 4 : period * std::asin(1 / a) / (2 * kPi);
    return {a, sigma, 2 * kPi / period};
}
}  // namespace

float EaseValue(Ease ease, float t, float s, float period) {
    // Needed for exact ends: the InExpo formula alone gives 2^-10, about 0.001, at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(kPi * t / 2);
        case Ease::OutSine:
            return std::sin(kPi * t / 2);
        case Ease::InOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 + std::pow(t - 1, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 + 4 * std::pow(t - 1, 3.0f);
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - std::pow(t - 1, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - 8 * std::pow(t - 1, 4.0f);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 + std::pow(t - 1, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 + 16 * std::pow(t - 1, 5.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            // Both halves give 0.5 in the middle: 2^0 / 2 and 1 - 2^0 / 2.
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : 1 - std::pow(2.0f, 10 - 20 * t) / 2;
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so s is enlarged to keep the overshoot near a
            // tenth for the default 1.70158, as in InBack.
            float s2 = s * 1.525f;
            if (t < 0.5f) {
                float k = 2 * t;
                return 0.5f * k * k * ((s2 + 1) * k - s2);
            }
            float k = 2 * t - 2;
            return 1 + 0.5f * k * k * ((s2 + 1) * k + s2);
        }
        case Ease::InElastic: {
            // Elastic divides by the period, so zero or less is replaced first.
            ElasticShape e = Elastic(s, period > 0 ? period : 0.3f);
            return -e.a * std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - e.sigma) * e.omega);
        }
        case Ease::OutElastic: {
            ElasticShape e = Elastic(s, period > 0 ? period : 0.3f);
            return 1 + e.a * std::pow(2.0f, -10 * t) * std::sin((t - e.sigma) * e.omega);
        }
        case Ease::InOutElastic: {
            ElasticShape e = Elastic(s, period > 0 ? period : 0.45f);
            // k runs from -1 to 1, and both branches give 0.5 at k = 0.
            float k = 2 * t - 1;
            if (t < 0.5f) return -0.5f * e.a * std::pow(2.0f, 10 * k) * std::sin((k - e.sigma) * e.omega);
            return 1 + 0.5f * e.a * std::pow(2.0f, -10 * k) * std::sin((k - e.sigma) * e.omega);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * InBounce(2 * t) : 0.5f + 0.5f * OutBounce(2 * t - 1);
    }
    return t;
}

}  // namespace engine
