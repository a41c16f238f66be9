/*
 * Steps a world in coarse frames and checks what tweens and sequences write and which callbacks
 * they fire. Most tests animate the fixture's value: FloatTo builds a tween that reads and writes
 * it, chained calls configure the tween, and Frames then lets time pass. That order matters,
 * because settings made once a tween has been updated are ignored. The later tests place tweens on
 * the timeline of a sequence, and the last one leaves the fixture to check handles across two
 * worlds.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;  // seconds; large frames keep the arithmetic readable

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // The getter is not read here but when the tween starts, or when a kill with completion forces
    // it, so a change to value before then moves the starting point.
    Tween FloatTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    World world;
    float value = 0;
};

TEST_F(TweenTest, ReachesTheEndValueAndCompletesOnce) {
    int completed = 0, killed = 0, started = 0, updates = 0;
    FloatTo(10, 1.0f)
        .SetEase(Ease::Linear)
        .OnStart([&] { ++started; })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completed; })
        .OnKill([&] { ++killed; });
    Frames(5);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // Runs 15 frames in all, yet the update count stays at 10, as the tween ends with its tenth
    // frame.
    Frames(10);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(1, 1.0f);
    // Halfway through, OutQuad gives 1 − 0.5² = 0.75 where a linear tween would give 0.5.
    Frames(5);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// expectedSteps is the number of OnStepComplete calls, one per finished leg.
struct LoopCase {
    int loops;
    LoopType type;
    float expectedEnd;
    int expectedSteps;
};

TEST_F(TweenTest, LoopCountsAndEndValues) {
    // From 2 to 5 over 0.5 s.
    const LoopCase cases[] = {
        {1, LoopType::Restart, 5, 1}, {3, LoopType::Restart, 5, 3}, {2, LoopType::Yoyo, 2, 2},
        {3, LoopType::Yoyo, 5, 3},    {4, LoopType::Yoyo, 2, 4},    {3, LoopType::Incremental, 11, 3},
        {0, LoopType::Restart, 5, 1},
    };
    // Value is reset because the case before leaves its own end behind. An even number of Yoyo
    // legs ends at the start, 2; three Incremental legs add 3 each, 2 + 9 = 11; zero loops play as
    // one.
    for (const LoopCase& c : cases) {
        value = 2;
        int steps = 0, completes = 0;
        FloatTo(5, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // The longest case takes 4 · 0.5 = 2 s, so 3 s finish each tween before the next case uses
        // the same value.
        Frames(30);
        EXPECT_NEAR(value, c.expectedEnd, 1e-4f) << c.loops << " loops of type " << static_cast<int>(c.type);
        EXPECT_EQ(steps, c.expectedSteps) << c.loops << " loops";
        EXPECT_EQ(completes, 1) << c.loops << " loops";
    }
}

TEST_F(TweenTest, YoyoPlaysTheSecondLegBackwards) {
    FloatTo(10, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(13);  // 0.3 s into the backward leg: the forward curve at 0.7
    // The backward leg retraces the forward curve, 10 · 0.7² = 4.9. Easing it afresh from the top
    // would give 10 − 10 · 0.3² = 9.1.
    EXPECT_NEAR(value, 10 * 0.49f, 1e-3f);
}

TEST_F(TweenTest, RestartSnapsBackEachLeg) {
    FloatTo(10, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
    // At 1.2 s the second leg is 0.2 s old and has begun again from 0.
    Frames(12);
    EXPECT_NEAR(value, 2.0f, 1e-3f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    bool completed = false;
    Tween t = FloatTo(1, 0.3f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Frames(100);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    // 100 frames are 10 s, and 10 / 0.3 = 33.3, so 33 legs are finished.
    EXPECT_EQ(t.CompletedLoops(), 33);
    t.Kill(true);  // a never-ending tween is only killed
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartReadWhenTheDelayEnds) {
    value = 5;
    bool startedAt6 = false;
    // Seeing 6 here means that OnStart runs after the delay but before the first write of the
    // tween. The end is then 6 + 2 = 8.
    FloatTo(2, 0.5f).SetRelative().SetDelay(0.3f).OnStart([&] { startedAt6 = value == 6; });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 5.0f) << "nothing moves during the delay";
    value = 6;  // changed during the delay: the start is read after it
    Frames(10);
    EXPECT_TRUE(startedAt6);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCarriesTheRemainder) {
    bool completed = false;
    // The delay ends in the middle of the fifth frame, and the left-over 0.05 s must already move
    // the value. The whole then lasts 1.45 s: still running after 14 frames, complete after 15.
    FloatTo(1, 1.0f).SetEase(Ease::Linear).SetDelay(0.45f).OnComplete([&] { completed = true; });
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    Frames(1);  // 0.5 s: 0.05 s past the delay
    EXPECT_NEAR(value, 0.05f, 1e-4f);
    Frames(9);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, SettingsAfterTheFirstUpdateAreIgnored) {
    Tween t = FloatTo(1, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    // If these took effect, the 3 s delay and the four legs would keep the tween active well past
    // the frames that follow.
    t.SetLoops(4, LoopType::Yoyo).SetDelay(3).SetRelative();
    Frames(10);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SettingsDuringTheDelayAreIgnoredToo) {
    Tween t = FloatTo(1, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
    Frames(1);
    t.SetLoops(2, LoopType::Yoyo);  // would end back at 0 by 0.6 s
    Frames(5);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValue) {
    int completes = 0, kills = 0;
    Tween t =
        FloatTo(10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(3);
    t.Kill();
    // More frames after the kill show that the value stays put and that neither callback fires
    // again.
    Frames(10);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a dead handle ignores calls
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheFinalState) {
    struct Case {
        int loops;
        LoopType type;
        float expected;
    };
    for (Case c : {Case{1, LoopType::Restart, 10}, Case{2, LoopType::Yoyo, 0}, Case{3, LoopType::Yoyo, 10},
                   Case{2, LoopType::Incremental, 20}}) {
        value = 0;
        int completes = 0;
        // Kill(true) has to land where all the loops would have ended, not at the end of the
        // current leg: two Yoyo legs give 0, two Incremental legs 20.
        Tween t = FloatTo(10, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        Frames(2);
        t.Kill(true);
        EXPECT_FLOAT_EQ(value, c.expected) << c.loops << " loops";
        EXPECT_EQ(completes, 1);
        Frames(20);
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, KillWithCompleteBeforeTheFirstUpdateReadsTheStart) {
    value = 4;
    // The start has not been read yet, as the delay is still pending. Kill(true) reads it first,
    // and 4 + 1 = 5.
    FloatTo(1, 1.0f).SetRelative().SetDelay(5).Kill(true);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    bool completed = false;
    FloatTo(3, 0.0f).OnComplete([&] { completed = true; });
    // Even a tween without length waits for a frame, so the caller can finish configuring it
    // before its callback runs.
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    float scaled = 0, realtime = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time.
    Tween::To([&] { return realtime; }, [&](float v) { realtime = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(realtime, 1.0f);
    // With the scale back at 1 the held tween plays in full, so the pause delayed it without
    // dropping it.
    Time::SetTimeScale(1);
    Frames(10);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, HalfTimeScaleHalvesTheSpeedOfNormalTweens) {
    FloatTo(1, 1.0f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    Frames(10);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // The two scales multiply: a frame now counts 0.1 · 0.5 · 2 = 0.1 s, and five frames cover the
    // remaining half.
    TweenSystem::get().timeScale = 2.0f;
    Frames(5);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    GameObject* object = GameObject::Create("Mover");
    int completes = 0, kills = 0, writes = 0;
    Transform* transform = &object->transform();
    // The lambdas hold a plain Transform pointer, so SetTarget is what ties the tween to the life
    // of the object. Without it the setter would go on writing through that pointer.
    Tween t = Tween::To([transform] { return transform->position(); },
                        [transform, &writes](Vector3 p) {
                            transform->SetPosition(p);
                            ++writes;
                        },
                        Vector3{10, 0, 0}, 1.0f)
                  .SetTarget(object)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Frames(3);
    Destroy(object);
    int writesBefore = writes;
    Frames(1);  // the object is still alive during this frame; it goes at its end
    EXPECT_EQ(writes, writesBefore + 1);
    Frames(20);  // afterwards the setter (which would touch freed memory) is never called
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_EQ(completes, 0);
    // The death of the target still reports OnKill, just not OnComplete.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweensWithoutTargetRunOnInactiveObjects) {
    GameObject* object = GameObject::Create("Hidden");
    object->SetActive(false);
    // The target is inactive, which does not hold the tween up.
    FloatTo(1, 0.5f).SetTarget(object);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillTweensOfMatchesTheExactTarget) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float other = 0;
    int completes = 0;
    FloatTo(4, 1.0f).SetTarget(a).OnComplete([&] { ++completes; });
    Tween kept = Tween::To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f).SetTarget(b);
    Frames(1);
    EXPECT_TRUE(Tween::IsTweening(*a));
    // Returns how many tweens matched. Passing true also finishes them, hence the 4 after one
    // frame of ten.
    EXPECT_EQ(Tween::KillTweensOf(*a, true), 1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tween::IsTweening(*a));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tween::KillTweensOf(a->transform()), 0) << "a component is a different target than its object";
}

TEST_F(TweenTest, OnCompleteSeesAnActiveTweenThatNoLongerPlays) {
    // The handle is declared before the tween is made, so that the callback can capture it by
    // reference and look at its own tween. The flags start at the opposite of the expected values,
    // which proves that the callback ran.
    Tween t;
    bool active = false, playing = true;
    t = FloatTo(1, 0.2f).OnComplete([&] {
        active = t.IsActive();
        playing = t.IsPlaying();
    });
    EXPECT_TRUE(t.IsPlaying());
    Frames(3);
    EXPECT_TRUE(active);
    EXPECT_FALSE(playing);
}

TEST_F(TweenTest, CallbacksComeInTheirOrder) {
    std::vector<std::string> calls;
    auto note = [&](const char* what) {
        if (calls.empty() || calls.back() != what) calls.push_back(what);  // runs of updates count once
    };
    // The callbacks are registered in the reverse of their expected order, so the result can't
    // come from the order of registration.
    FloatTo(1, 0.2f)
        .SetLoops(2)
        .OnKill([&] { note("kill"); })
        .OnComplete([&] { note("complete"); })
        .OnStepComplete([&] { note("step"); })
        .OnUpdate([&] { note("update"); })
        .OnStart([&] { note("start"); });
    Frames(6);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, IsPlayingDuringTheDelayAndWarnsOnceKilled) {
    Tween t = FloatTo(1, 0.2f).SetDelay(0.5f);
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    t.Kill();
    // Clears the log so that the warning found below must come from the IsPlaying call.
    Log::Clear();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(Log::Contains("killed"));
}

TEST_F(TweenTest, ChainedTweensStartFromWhereThePreviousEnded) {
    // The second tween is made while the first completes, in frame 2, and first moves in frame 3.
    // It reads 1 as its start, so its halfway value is 1 + 2 · 0.5 = 2.
    FloatTo(1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { FloatTo(3, 0.2f).SetEase(Ease::Linear); });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(1);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysToThePresentOne) {
    value = 7;
    // From swaps the two ends at once: the given 0 is written before a frame has passed, and the 7
    // found in value becomes the end.
    FloatTo(0, 1.0f).From();
    EXPECT_EQ(value, 0.0f);
    Frames(11);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Tween t = FloatTo(1, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames do not count, so Play goes on from 0.2 and one more frame gives 0.3.
    Frames(5);
    EXPECT_NEAR(value, 0.2f, 1e-4f);
    t.Play();
    Frames(1);
    EXPECT_NEAR(value, 0.3f, 1e-4f);
}

TEST_F(TweenTest, VirtualAndDelayedCall) {
    std::vector<float> seen;
    Tween::Virtual(10, 20, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    bool called = false;
    // 0.25 s lies between frames, so the call comes with frame 3, the first to reach it.
    Tween::DelayedCall(0.25f, [&] { called = true; });
    Frames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[1], 20.0f);
    EXPECT_FALSE(called);
    Frames(1);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, CustomCurve) {
    FloatTo(1, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    // The checks are at progress 0.4 and 0.6, as rounding could decide either way right at the
    // jump.
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    Frames(2);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, VectorColourAndQuaternionValues) {
    Vector3 position{0};
    Color color{1, 0, 0, 1};
    Quaternion rotation = kIdentity;
    Tween::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    // Halfway, red has gone from 1 to 0.5, alpha likewise, and the rotation has turned 45° of its
    // 90°.
    Frames(5);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(Angle(rotation, Euler(0, 45, 0)), 0.0f, 0.05f);
    Frames(6);
    EXPECT_TRUE(Approximately(position, Vector3{2, 4, 6}));
    // This comparison is exact, so the last write has to be the end colour itself.
    EXPECT_EQ(color, (Color{0, 0, 1, 0}));
    EXPECT_TRUE(Approximately(rotation, Euler(0, 90, 0)));
}

TEST_F(TweenTest, PoolReusesRecordsAndStaleHandlesStayDead) {
    Tween first = FloatTo(1, 0.1f);
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    // Measured after a single tween, and compared after rounds with 100 tweens alive together. The
    // pool must therefore already hold at least 100 records here, and a smaller first allocation
    // would break the test.
    size_t pool = TweenSystem::get().poolSize();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 100; ++i) FloatTo(1, 0.1f);
        Frames(2);
    }
    EXPECT_EQ(TweenSystem::get().poolSize(), pool) << "finished tweens give their records back";
    Tween reused = FloatTo(2, 1.0f);
    // The record of the old handle may now serve another tween, so a handle has to tell tweens
    // apart by more than the position of the record.
    EXPECT_FALSE(first.IsActive()) << "an old handle never reaches the record's new tween";
    first.Kill();
    EXPECT_TRUE(reused.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    float other = 0;
    int otherCompletes = 0, selfCompletes = 0, created = 0;
    Tween::To([&] { return other; }, [&](float v) { other = v; }, 9.0f, 5.0f).OnComplete([&] {
        ++otherCompletes;
    });
    Tween self = FloatTo(1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++selfCompletes; });
    self.OnUpdate([&] {
        // Value goes 0.1, 0.2, 0.3, so the rest runs once, in frame 3, after which this tween is
        // dead.
        if (value < 0.25f) return;
        Tween::KillAll(true);  // completes the other one, and only kills this one (it is mid-update)
        // Adds tweens while the system is going through its own, so the update must cope with a
        // list that grows under it and leave the new ones for the next frame.
        for (int i = 0; i < 300; ++i) FloatTo(2, 0.1f).OnStart([&] { ++created; });
    });
    Frames(3);
    EXPECT_EQ(created, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(other, 9.0f);
    EXPECT_EQ(otherCompletes, 1);
    EXPECT_EQ(selfCompletes, 0);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(created, 300) << "tweens made during the update start on the next one";
}

// --- sequences ---

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacks) {
    float other = 0;
    std::vector<std::string> events;
    // The timeline comes out as: first tween 0 to 0.2 s, joined tween 0 to 0.4 s, interval to 0.5
    // s, callback at 0.5 s, last tween 0.5 to 0.7 s. Join starts together with the step before it,
    // and Append then continues after the longer of the two.
    Sequence s = Sequence::Create();
    s.Append(FloatTo(1, 0.2f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("first"); }))
        .Join(Tween::To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 0.4f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(FloatTo(3, 0.2f).SetEase(Ease::Linear));
    s.OnComplete([&] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    Frames(1);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(other, 1.25f, 1e-4f);
    Frames(4);  // 0.5 s: the interval is over
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "callback");
    Frames(1);
    EXPECT_NEAR(value, 2.0f, 1e-4f) << "the last tween read its start (1) when the timeline reached it";
    Frames(3);
    EXPECT_FLOAT_EQ(value, 3.0f);
    // The completion of the sequence comes after those of its steps.
    EXPECT_EQ(events.back(), "sequence");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRestartsItsSteps) {
    // A heartbeat: up, down, back to rest, for ever.
    value = 1;
    int beats = 0;
    // A beat lasts 0.2 + 0.2 + 0.1 = 0.5 s. The steps must play again in each round, from 1 up to
    // 2 and back.
    Sequence s = Sequence::Create();
    s.Append(FloatTo(2, 0.2f).SetEase(Ease::Linear))
        .Append(FloatTo(1, 0.2f).SetEase(Ease::Linear))
        .AppendInterval(0.1f);
    s.SetLoops(-1).OnStepComplete([&] { ++beats; });
    Frames(1);
    EXPECT_NEAR(value, 1.5f, 1e-4f);
    Frames(5);  // 0.6 s: 0.1 s into the second beat
    EXPECT_EQ(beats, 1);
    EXPECT_NEAR(value, 1.5f, 1e-4f);
    Frames(40);
    // 46 frames are 4.6 s, which hold nine full beats.
    EXPECT_EQ(beats, 9);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysItsTimelineBackwards) {
    Sequence s = Sequence::Create();
    s.Append(FloatTo(1, 0.2f).SetEase(Ease::Linear)).Append(FloatTo(3, 0.2f).SetEase(Ease::Linear));
    // The forward leg takes 0.4 s. Going back, 0.1 s is the middle of the second step (2), 0.3 s
    // the middle of the first (0.5), and 0.4 s the start again.
    s.SetLoops(2, LoopType::Yoyo);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 3.0f);
    Frames(1);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "the first step plays backwards too, not the second one";
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceDiesWithANestedTweensTarget) {
    GameObject* object = GameObject::Create("Pulse");
    int callbacks = 0;
    Sequence s = Sequence::Create();
    // The target belongs to the nested tween, not to the sequence, but its death must end the
    // whole endless loop.
    s.Append(FloatTo(1, 0.2f).SetTarget(object)).AppendCallback([&] { ++callbacks; });
    s.SetLoops(-1);
    Frames(5);
    int before = callbacks;
    EXPECT_GT(before, 0);
    Destroy(object);
    Frames(5);
    EXPECT_FALSE(s.IsActive());
    // One more call is allowed because the object lives until the end of the frame after Destroy.
    EXPECT_LE(callbacks, before + 1);
}

TEST_F(TweenTest, SequenceKillCompleteRunsToTheEnd) {
    bool callback = false;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(1, 1.0f)).AppendCallback([&] { callback = true; }).Append(FloatTo(5, 1.0f));
    Frames(1);
    // At 0.1 s of 2 s the rest of the timeline is run through at once, in order: the first tween
    // ends, the callback fires, and the second tween ends at 5.
    s.Kill(true);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(callback);
}

TEST_F(TweenTest, SequenceInsertDelayAndNesting) {
    float other = 0;
    std::vector<std::string> events;
    Sequence inner = Sequence::Create();
    inner
        .Append(
            Tween::To([&] { return other; }, [&](float v) { other = v; }, 2.0f, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("inner"); });
    Sequence outer = Sequence::Create();
    // Insert takes a time on the timeline, so the steps may be given in any order. Here inner
    // covers 0 to 0.2 s and the float tween 0.3 to 0.5 s, which with the 0.2 s delay makes 0.7 s.
    outer.Insert(0.3f, FloatTo(1, 0.2f).SetEase(Ease::Linear)).Insert(0.0f, inner).InsertCallback(0.1f, [&] {
        events.push_back("at 0.1");
    });
    outer.SetDelay(0.2f);  // a leading interval of the timeline
    EXPECT_FLOAT_EQ(outer.Duration(), 0.7f);
    Frames(2);
    EXPECT_NEAR(other, 0.0f, 1e-5f);
    EXPECT_TRUE(events.empty());
    // At 0.3 s the timeline stands at 0.1 s: inner is halfway and the callback is due.
    Frames(1);
    EXPECT_NEAR(other, 1.0f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1"}));
    Frames(1);
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(events.back(), "inner");
    EXPECT_NEAR(value, 0.0f, 1e-5f)
        << "the inserted tween starts at 0.3 s of the timeline (0.5 s with the delay)";
    Frames(2);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, SequenceEaseWarpsTheWholeTimeline) {
    Sequence s = Sequence::Create();
    s.Append(FloatTo(1, 0.5f).SetEase(Ease::Linear)).Append(FloatTo(2, 0.5f).SetEase(Ease::Linear));
    s.SetEase(Ease::InQuad);
    Frames(5);  // timeline at InQuad(0.5) · 1 s = 0.25 s
    // 0.25 s is half of the first step, so value is 0.5. Without the ease on the sequence it would
    // be 1 by now.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, AStartedTweenCannotJoinASequence) {
    Tween running = FloatTo(1, 1.0f);
    Frames(1);
    Log::Clear();
    Sequence s = Sequence::Create();
    // The refused tween adds nothing to the timeline, so the duration stays 0.
    s.Append(running);
    EXPECT_TRUE(Log::Contains("only a fresh tween"));
    EXPECT_EQ(s.Duration(), 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TweenWorlds, AHandleFromAnEarlierWorldIsDeadInTheNextOne) {
    // Declared outside the block so that the handle outlives the world in which its tween was
    // made.
    Tween old;
    {
        World first;
        float v = 0;
        old = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f);
        EXPECT_TRUE(old.IsActive());
    }
    World second;
    float w = 0;
    Tween fresh = Tween::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 10.0f);
    EXPECT_FALSE(old.IsActive());
    // If handles were matched by record position alone, this call could hit the first tween of the
    // second world.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
}  // namespace engine
