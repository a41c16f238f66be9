/*
 * Checks the easing curves as plain functions of progress t, with no world or tween involved. A
 * table pins known points of the curves, and further tests cover exact ends, clamping outside 0 to
 * 1, the overshoot peak and the symmetry of in and out forms. They all go through EaseValue, whose
 * optional third and fourth arguments shape the back and elastic curves.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
    const char* what;
};

// Known points of each curve: midpoints, the OutBack overshoot peak (10% at t = 0.5801), the bounce
// landings at 1/2.75 and the like.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f, "linear"},
    {Ease::InQuad, 0.5f, 0.25f, "in quad"},
    {Ease::OutQuad, 0.5f, 0.75f, "out quad"},
    {Ease::InOutQuad, 0.25f, 0.125f, "in-out quad, first half"},
    {Ease::InOutQuad, 0.75f, 0.875f, "in-out quad, second half"},
    {Ease::InSine, 0.5f, 1.0f - std::numbers::sqrt2_v<float> / 2, "in sine"},
    {Ease::OutSine, 0.5f, std::numbers::sqrt2_v<float> / 2, "out sine"},
    {Ease::InOutSine, 0.25f, (1.0f - std::numbers::sqrt2_v<float> / 2) / 2, "in-out sine"},
    {Ease::InOutSine, 0.5f, 0.5f, "in-out sine, middle"},
    {Ease::InExpo, 0.5f, 0.03125f, "in expo"},
    {Ease::OutExpo, 0.5f, 0.96875f, "out expo"},
    {Ease::InOutExpo, 0.25f, 0.015625f, "in-out expo, first half"},
    {Ease::InOutExpo, 0.75f, 0.984375f, "in-out expo, second half"},
    {Ease::InBack, 0.5f, -0.0876975f, "in back dips below zero"},
    {Ease::OutBack, 0.5801025f, 1.1000041f, "out back overshoot peak"},
    {Ease::InOutBack, 0.25f, -0.0996818f, "in-out back dip"},
    {Ease::InOutBack, 0.5f, 0.5f, "in-out back, middle"},
    {Ease::OutBounce, 1.0f / 2.75f, 1.0f, "out bounce first landing"},
    {Ease::OutBounce, 0.5f, 0.765625f, "out bounce second arc"},
    {Ease::OutBounce, 2.0f / 2.75f, 1.0f, "out bounce second landing"},
    {Ease::InBounce, 0.5f, 0.234375f, "in bounce"},
    {Ease::InOutBounce, 0.25f, 0.1171875f, "in-out bounce, first half"},
    {Ease::InOutBounce, 0.75f, 0.8828125f, "in-out bounce, second half"},
    {Ease::OutElastic, 0.5f, 0.9783663f, "out elastic"},
    {Ease::InElastic, 0.5f, -0.0528837f, "in elastic"},
    {Ease::InCubic, 0.5f, 0.125f, "in cubic"},
    {Ease::OutCubic, 0.5f, 0.875f, "out cubic"},
    {Ease::InOutCubic, 0.25f, 0.0625f, "in-out cubic, first half"},
    {Ease::InOutCubic, 0.75f, 0.9375f, "in-out cubic, second half"},
    {Ease::InQuart, 0.5f, 0.0625f, "in quart"},
    {Ease::OutQuart, 0.5f, 0.9375f, "out quart"},
    {Ease::InOutQuart, 0.25f, 0.03125f, "in-out quart, first half"},
    {Ease::InOutQuart, 0.75f, 0.96875f, "in-out quart, second half"},
    {Ease::InQuint, 0.5f, 0.03125f, "in quint"},
    {Ease::OutQuint, 0.5f, 0.96875f, "out quint"},
    {Ease::InOutQuint, 0.25f, 0.015625f, "in-out quint, first half"},
    {Ease::InOutQuint, 0.75f, 0.984375f, "in-out quint, second half"},
    {Ease::InOutElastic, 0.25f, 0.0257967f, "in-out elastic, first half (period 0.45)"},
    {Ease::InOutElastic, 0.75f, 1.0018578f, "in-out elastic, second half"},
};

TEST(Ease, KnownValues) {
    // The tolerance covers float rounding in the curves and in the shortened literals. As an
    // example of two rows, InOutQuad at 0.25 is 2 · 0.25² = 0.125, and at 0.75 it is 1 − 2 · 0.25²
    // = 0.875.
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-5f) << c.what << " at t=" << c.t;
}

// At t = 0.5 the decay factor is 2^(−10 · 0.5) = 0.03125. With amplitude 1 the sine there is 0.5,
// which gives 1 + 0.015625.
TEST(Ease, ElasticAmplitudeAndPeriod) {
    // An amplitude below 1 counts as 1 with the phase shifted by a quarter period; a period replaces 0.3.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 0.5f), 1.015625f, 2e-5f);
    // The period is the fourth argument, so the default amplitude has to be spelled out to reach
    // it.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, kDefaultOvershoot, 0.6f), 0.9471163f, 2e-5f);
}

TEST(Ease, EveryCurveIsExactAtBothEnds) {
    // Walks the enum by number, so it relies on consecutive values and on InOutBounce staying
    // last; a curve added after it would go untested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        // The ends are compared exactly because a raw exponential such as 2^(10(t − 1)) is still
        // about 0.001 at t = 0, which would show as a jump when a tween starts.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << "ease " << e;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << "ease " << e << " clamps below";
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << "ease " << e << " clamps above";
    }
}

TEST(Ease, OutBackNeverExceedsItsPeakAndOvershootParameterScalesIt) {
    float peak = 0;
    // Samples are 0.001 apart, so one falls about 0.0001 from the peak at t = 0.5801, where the
    // curve is nearly flat.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), EaseValue(Ease::OutCubic, 0.5f), 1e-6f)
        << "no overshoot leaves a plain cubic";
}

TEST(Ease, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},
                                           {Ease::InSine, Ease::OutSine},
                                           {Ease::InExpo, Ease::OutExpo},
                                           {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce}};
    // An in curve is its out curve seen from the other end: InQuad(0.3) = 0.09 and 1 −
    // OutQuad(0.7) = 1 − 0.91 = 0.09.
    for (auto [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f})
            EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-5f) << static_cast<int>(in);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace engine
