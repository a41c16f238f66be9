/*
 * Runs coroutines on a host component and checks when they start, resume and end. StartCoroutine
 * runs the body up to its first wait; each later step of the world resumes it after Update and the
 * tweens and before LateUpdate, if its wait is over. Tests count frames of 0.1 s and compare log
 * lines, tick counters or frame numbers with what that order predicts. The routines write to the
 * tests' variables through references, so those variables must outlive the routines' use of them.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Records its Update and LateUpdate so the routines' place in the frame shows.
class Host : public Behaviour {
public:
    ENGINE_COMPONENT(Host)
    Lines* log = nullptr;
    void Update() override {
        // The null check matters because SetUp steps a frame before a test has set the log.
        if (log) log->push_back("Update");
    }
    void LateUpdate() override {
        if (log) log->push_back("LateUpdate");
    }
};

constexpr float kFrame = 0.1f;  // seconds

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = GameObject::Create("Host")->AddComponent<Host>();
        world.Step(kFrame);  // the host has started
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    int64_t Frame() const { return Time::frameCount(); }

    // Declared before the world and so destroyed after it: routines that hold a reference to the
    // log can still be freed while the world closes.
    Lines log;
    World world;
    Host* host = nullptr;
};

// With a count of 2 it logs "step 0" at the start, "step 1" in the first frame and "done" in the
// second, so it ends count frames after it starts.
Routine Steps(Lines& log, int count) {
    for (int i = 0; i < count; ++i) {
        log.push_back("step " + std::to_string(i));
        co_await NextFrame();
    }
    log.push_back("done");
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOncePerFrameAfterUpdate) {
    host->log = &log;
    host->StartCoroutine(Steps(log, 2));
    EXPECT_EQ(log, (Lines{"step 0"}));
    Frames(2);
    EXPECT_EQ(log, (Lines{"step 0", "Update", "step 1", "LateUpdate", "Update", "done", "LateUpdate"}));
    EXPECT_EQ(RoutineScheduler::get().runningCount(), 0u);
}

// Tweens run with Update, before the routines: a routine sees this frame's tween values and completions.
Routine ReadAfter(float seconds, const float& value, float& seen) {
    co_await WaitForSeconds(seconds);
    seen = value;
}

// The tween handle is taken by value and copied into the lambda, so the condition does not depend
// on the caller's variable.
Routine WaitForTheEnd(Tween tween, int64_t& doneAt) {
    co_await WaitUntil([tween] { return !tween.IsActive(); });
    doneAt = Time::frameCount();
}

TEST_F(RoutineTest, RoutinesResumeAfterTheFramesTweens) {
    float value = 0, seen = -1;
    int64_t completedAt = 0, doneAt = 0;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f).OnComplete([&] {
        completedAt = Frame();
    });
    host->StartCoroutine(ReadAfter(0.5f, value, seen));
    host->StartCoroutine(WaitForTheEnd(tween, doneAt));
    // The tween needs 0.5 s, about five frames; twelve leave room to spare.
    Frames(12);
    EXPECT_FLOAT_EQ(seen, 10.0f) << "a wait as long as the tween ends in the frame the tween writes its end";
    // Both counters start at 0, so without this check the next comparison would pass even if
    // neither callback had run.
    EXPECT_GT(completedAt, 0);
    EXPECT_EQ(doneAt, completedAt) << "waiting for a tween to end resumes in the frame it completes";
}

Routine WaitThen(float seconds, bool realtime, int64_t& resumedAt) {
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    resumedAt = Time::frameCount();
}

TEST_F(RoutineTest, WaitForSecondsUsesGameTime) {
    int64_t resumed = -1;
    int64_t started = Frame();
    host->StartCoroutine(WaitThen(0.5f, false, resumed));
    // Four frames make 0.4 s, still short of 0.5; the fifth reaches it.
    Frames(4);
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_EQ(resumed, started + 5) << "resumes in the first frame with 0.5 s elapsed";
}

TEST_F(RoutineTest, WaitForSecondsNeverResumesWhilePausedButRealtimeDoes) {
    int64_t game = -1, real = -1;
    host->StartCoroutine(WaitThen(0.3f, false, game));
    host->StartCoroutine(WaitThen(0.3f, true, real));
    // The scale changes after both waits have begun, so it must act on waits already under way.
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(game, -1);
    EXPECT_NE(real, -1);
    Time::SetTimeScale(1);
    // Game time stood still during the 20 paused frames, so the wait still needs its full 0.3 s,
    // which is three frames.
    Frames(3);
    EXPECT_NE(game, -1);
}

TEST_F(RoutineTest, ZeroSecondWaitStillTakesAFrame) {
    int64_t resumed = -1;
    int64_t started = Frame();
    host->StartCoroutine(WaitThen(0.0f, false, resumed));
    // Even a zero wait must suspend, or the routine would finish inside StartCoroutine.
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_EQ(resumed, started + 1);
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    bool ready = false;
    int polls = 0;
    bool finished = false;
    // The captures live in the lambda object, not in the coroutine's frame, so the lambda must be
    // a named variable that outlives the routine. Calling a temporary lambda here would leave the
    // references dangling after the first wait.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++polls;
            return ready;
        });
        finished = true;
    };
    host->StartCoroutine(routine());
    Frames(3);
    EXPECT_FALSE(finished);
    // Three frames give three polls, so the condition is not tested during StartCoroutine itself.
    EXPECT_EQ(polls, 3);
    ready = true;
    Frames(1);
    EXPECT_TRUE(finished);
}

Routine Inner(Lines& log) {
    log.push_back("inner start");
    co_await WaitForSeconds(0.2f);
    log.push_back("inner end");
}

Routine Outer(Lines& log) {
    log.push_back("outer start");
    // Awaiting a routine starts the inner one at once and suspends this one until it has ended.
    co_await Inner(log);
    log.push_back("outer resumed");
    co_await NextFrame();
    log.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionFirst) {
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (Lines{"outer start", "inner start"}));
    Frames(1);
    // After 0.1 s the inner wait of 0.2 s still holds, and the outer routine must not move on
    // without it.
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log, (Lines{"outer start", "inner start", "inner end", "outer resumed"}))
        << "the caller goes on in the frame its child finished";
    Frames(1);
    EXPECT_EQ(log.back(), "outer end");
}

// Ticks once when started and once per resumed frame, so after n frames the count is n + 1. It
// never ends by itself.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host->gameObject().SetActive(false);
    Frames(2);
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 3) << "no resume on reactivation";
    EXPECT_EQ(RoutineScheduler::get().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    host->SetEnabled(false);
    Frames(3);
    // One tick at the start plus three frames: a disabled behaviour no longer updates, but its
    // routines go on.
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, DestroyStopsRoutines) {
    int ticks = 0;
    host->StartCoroutine(Forever(ticks));
    Destroy(&host->gameObject());
    Frames(1);
    EXPECT_EQ(ticks, 2) << "the routine runs in the frame of the Destroy call, then stops";
    Frames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(RoutineScheduler::get().runningCount(), 0u);
}

// Writes a line when it goes, so the moment a routine's frame is freed shows.
struct Farewell {
    Lines* log;
    std::string line;
    // A copy of this struct would log its line a second time, so it is initialized in place and
    // never copied.
    ~Farewell() { log->push_back(line); }
};

Routine HoldsFarewell(Lines& log) {
    // The loop never ends, so this local is destroyed only when the suspended coroutine frame is.
    Farewell farewell{&log, "routine freed"};
    for (;;) co_await NextFrame();
}

class Leaver : public Behaviour {
public:
    ENGINE_COMPONENT(Leaver)
    Lines* log = nullptr;
    // There is no null check, so the log must be set before the object can be disabled or its
    // world closed.
    void OnDisable() override { log->push_back("OnDisable " + gameObject().name); }
};

TEST(RoutineWorldTest, ClosingWorldFreesEveryRoutineBeforeAnyObjectIsTold) {
    // Outside the inner scope, because the lines are written while the world is being destroyed.
    Lines log;
    {
        World world;
        GameObject::Create("first")->AddComponent<Leaver>()->log = &log;
        Leaver* second = GameObject::Create("second")->AddComponent<Leaver>();
        second->log = &log;
        second->StartCoroutine(HoldsFarewell(log));
        world.Step(kFrame);
    }
    EXPECT_EQ(log, (Lines{"routine freed", "OnDisable first", "OnDisable second"}));
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    int a = 0, b = 0;
    RoutineId first = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b));
    EXPECT_TRUE(first);
    host->StopCoroutine(first);
    Frames(2);
    // The first routine ticked once inside StartCoroutine and was stopped before any frame; the
    // second has 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFails) {
    host->gameObject().SetActive(false);
    Log::Clear();
    int ticks = 0;
    RoutineId id = host->StartCoroutine(Forever(ticks));
    EXPECT_FALSE(id);
    // Calling the coroutine function only creates it suspended; a count of 0 shows that a refused
    // start never enters the body.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Log::Contains("Coroutine couldn't be started because the game object 'Host' is inactive!"));
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndStartOthers) {
    int ticks = 0;
    RoutineId self;
    auto routine = [&]() -> Routine {
        // This wait is needed: self is assigned only when StartCoroutine returns, so stopping
        // before the first wait would use an empty id.
        co_await NextFrame();
        host->StartCoroutine(Forever(ticks));
        // Stopping itself does not cut the running code short; it takes effect at the next wait.
        host->StopCoroutine(self);
        co_await NextFrame();
        ticks = -100;  // never reached
    };
    self = host->StartCoroutine(routine());
    Frames(3);
    // The new routine ticks once when started in frame 1, then in frames 2 and 3, so it is not
    // resumed twice in its first frame.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, ThousandsOfRoutinesFinishCleanly) {
    int finished = 0;
    auto routine = [&](float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        ++finished;
    };
    // Waits of 0 to 0.4 s, 600 routines each; the longest takes four frames, so five cover them
    // all.
    for (int i = 0; i < 3000; ++i) host->StartCoroutine(routine(0.1f * (i % 5)));
    Frames(5);
    EXPECT_EQ(finished, 3000);
    EXPECT_EQ(RoutineScheduler::get().runningCount(), 0u);
}

}  // namespace
}  // namespace engine
