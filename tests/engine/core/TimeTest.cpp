/*
 * Steps a World with chosen frame lengths and checks how real time turns into game time, fixed
 * steps and the deltaTime a behaviour sees. A Clockwatcher counts its calls and notes the delta in
 * each pass. Time is static and some tests leave the scale at 0, so they count on each new World
 * to start the clock, frame count and scale afresh.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Clockwatcher : public Behaviour {
public:
    ENGINE_COMPONENT(Clockwatcher)
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0;
    // Starts at a value no frame gives, so a recorded 0 must come from a real Update.
    float updateDelta = -1;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override {
        ++updates;
        updateDelta = Time::deltaTime();
    }
};

class TimeTest : public ::testing::Test {
protected:
    // Must come before the watcher, whose initializer creates its object in this world.
    World world;
    Clockwatcher* watcher = GameObject::Create("Watcher")->AddComponent<Clockwatcher>();
};

TEST_F(TimeTest, FixedStepsOfTwentyMillisecondsAreCounted) {
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    // One second holds 50 steps of 0.02 s. A frame is shorter than a step, so some frames run
    // none.
    EXPECT_EQ(watcher->fixedSteps, 50);
    EXPECT_EQ(watcher->updates, 60);
    EXPECT_FLOAT_EQ(watcher->fixedDelta, 0.02f) << "deltaTime inside FixedUpdate is the fixed step";
    EXPECT_NEAR(watcher->updateDelta, 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    world.Step(0.1f);
    double gameTime = Time::time();
    double realTime = Time::realtimeSinceStartup();
    int steps = watcher->fixedSteps;
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_NEAR(Time::realtimeSinceStartup(), realTime + 1.0, 1e-5);
    // Counts the first frame as well: 0.1 + 10 * 0.1 = 1.1.
    EXPECT_NEAR(Time::unscaledTime(), 1.1, 1e-5);
    EXPECT_EQ(watcher->fixedSteps, steps) << "no fixed steps while paused";
    EXPECT_EQ(watcher->updates, 11) << "Update still runs, with deltaTime 0";
    EXPECT_EQ(watcher->updateDelta, 0.0f);
}

TEST_F(TimeTest, TimeScaleSpeedsUpFixedSteps) {
    Time::SetTimeScale(2);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    // The scaled frame is 0.2 s long, which makes ten steps.
    EXPECT_EQ(watcher->fixedSteps, 10);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "negative scales are clamped";
}

TEST_F(TimeTest, LongFramesAreCappedAtMaximumDeltaTime) {
    world.Step(2.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    // 0.333 / 0.02 is 16.67, and only whole steps run.
    EXPECT_EQ(watcher->fixedSteps, 16) << "catch-up is capped too (1/3 s of 0.02 s steps)";
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-6) << "real time is the wall time of the frame";
}

TEST_F(TimeTest, StopwatchMeasuresRealTime) {
    Stopwatch watch;
    watch.Start();
    // Shows that the stopwatch ignores the scale: five frames give 0.5 s, and the one after Stop
    // adds nothing.
    Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    watch.Stop();
    world.Step(0.1f);
    EXPECT_NEAR(watch.elapsedSeconds(), 0.5, 1e-6);
}

}  // namespace
}  // namespace engine
