/*
 * Answers time queries from the current world's clock and measures spans of its real time. The
 * queries need a world to exist, and World::Step moves their values on. A running stopwatch holds
 * just its starting moment, and Stop folds the span into a total that lasts until Reset.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
World::Clock& C() { return World::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
double Time::time() { return C().inFixedStep ? C().fixedTime : C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
double Time::realtimeSinceStartup() { return World::Current().RealtimeNow(); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return C().frameCount; }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }

void Stopwatch::Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = Time::realtimeSinceStartup();
}

void Stopwatch::Stop() {
    // Without this a second Stop would add the same span again.
    if (!running_) return;
    accumulated_ += Time::realtimeSinceStartup() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    running_ = false;
    accumulated_ = 0;
}

double Stopwatch::elapsedSeconds() const {
    return accumulated_ + (running_ ? Time::realtimeSinceStartup() - startedAt_ : 0.0);
}

}  // namespace engine
