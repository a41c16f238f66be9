#pragma once
// Private to the tween library: the pooled state behind a Tween handle.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

enum class TweenState : uint8_t { Free, Alive, Killed };

struct TweenChild {
    uint32_t index;
    double at;  // seconds into the parent's timeline
};

struct TweenCallbackAt {
    double at;
    std::function<void()> callback;
};

struct TweenPathPoint {
    Vector3 offset;
    float endTime;  // seconds since the leg began
};

// Fields read on every frame come first, so a running tween touches two cache lines of its record.
struct alignas(64) TweenRecord {
    // --- hot ---
    uint32_t index = 0;  // own slot in the pool
    uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool startRead = false;  // start values taken
    bool started = false;    // OnStart fired: the first active update happened
    bool delayDone = false;
    bool paused = false;
    bool realtime = false;
    bool complete = false;
    bool hasTarget = false;
    bool hasCurve = false;     // `curve` is set
    bool hasOnUpdate = false;  // `onUpdate` is set
    bool relative = false;
    bool updating = false;  // inside its own update (its callbacks are running)
    int loops = 1;          // -1: for ever
    int completedLoops = 0;
    float duration = 0;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    uint32_t parent = 0;  // index of the owning sequence, 0 at top level
    ObjectHandle target;
    double position = 0;         // seconds into the loops
    double inverseDuration = 0;  // 1 / duration, set at the first update (0 for zero durations)
    TweenValue start, change;
    PackedSetter setter;
    // --- cold ---
    std::function<float(float)> curve;
    std::function<void()> onUpdate;
    TweenValue end;
    int leg = 0;  // sequences: the leg the timeline is in
    float delay = 0;
    float jumpPower = 0;
    int jumps = 1;
    double delayElapsed = 0;
    double prevTimeline = -1;  // sequences: last timeline position applied
    double lastInsert = 0;     // sequences: where Join inserts
    PackedGetter getter;
    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    std::vector<TweenPathPoint> path;
    std::vector<TweenChild> children;
    std::vector<TweenCallbackAt> callbacks;
};

}  // namespace engine::detail
