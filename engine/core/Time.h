#pragma once
#include <cstdint>

namespace engine {

// The clock of the current world (see World). Headless worlds count real time from their fixed frame
// times, so runs are reproducible.
class Time {
public:
    static float deltaTime();          // scaled seconds of this frame; fixedDeltaTime inside FixedUpdate
    static float unscaledDeltaTime();  // seconds of this frame, ignoring timeScale
    static float fixedDeltaTime();     // 0.02 s by default
    static double time();              // scaled seconds since start, fixed per frame
    static double unscaledTime();
    static double realtimeSinceStartup();  // keeps running while the game is paused
    static float timeScale();
    static void SetTimeScale(float scale);  // >= 0
    static int64_t frameCount();
    static float maximumDeltaTime();  // 1/3 s: a longer frame is counted as this long
};

// Measures real time (unaffected by the time scale), like a wall-clock stopwatch.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    void Restart() {
        Reset();
        Start();
    }
    bool running() const { return running_; }
    double elapsedSeconds() const;

private:
    bool running_ = false;
    double startedAt_ = 0;
    double accumulated_ = 0;
};

}  // namespace engine
