#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// The quality setting thins bursts and steady rates alike: a steady rate makes one or two particles a frame,
// which rounding each frame's share up would never thin.
TEST(ParticleShare, ThinsSteadyRatesAsWellAsBursts) {
    struct Case {
        float share;
        int steady, burst;  // particles made in two seconds of a 60-a-second rate, and by a burst of 40
    };
    for (const Case c : {Case{1, 120, 40}, Case{0.5f, 60, 20}, Case{0.25f, 30, 10}, Case{0.1f, 12, 4}}) {
        SCOPED_TRACE(c.share);
        World world;
        RenderSettings::current().particleShare = c.share;
        auto& steady = *GameObject::Create("Steady")->AddComponent<ParticleSystem>();
        steady.rateOverTime = 60;
        steady.duration = 10;
        steady.startLifetime = {100, 100};
        steady.Play();
        auto& burst = *GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        burst.rateOverTime = 0;
        burst.startLifetime = {100, 100};
        burst.Play();
        burst.Emit(40);
        for (int frame = 0; frame < 120; ++frame) world.Step(1.0f / 60);
        EXPECT_NEAR(steady.particleCount(), c.steady, 1);
        EXPECT_EQ(burst.particleCount(), c.burst);
    }
}

}  // namespace
}  // namespace engine
