/*
 * Builds tweens and passes calls on their handles to the records that the tween system keeps. A
 * factory takes a slot from TweenSystem, fills its record and returns the slot's index and
 * generation. Later calls resolve that pair again, so a stale handle finds no record and changes
 * nothing. Settings go through Fresh and are dropped once the first update has begun, while
 * callbacks, target, pause and kill go through Live and work until the tween is killed. Shakes and
 * punches are worked out here in advance as lists of offsets, which the system plays back.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {
namespace {
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenState;

// A record whose settings may still change: alive and not yet updated.
TweenRecord* Fresh(TweenRecord* r) {
    // A running delay counts as an update too: once delayElapsed is above zero the settings are
    // frozen, even though started is still false.
    return r && r->state == TweenState::Alive && !r->started && r->delayElapsed == 0 ? r : nullptr;
}

TweenRecord* Live(TweenRecord* r) { return r && r->state == TweenState::Alive ? r : nullptr; }

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

// Segment end times for N segments over `duration`: growing lengths when fading out, equal otherwise.
std::vector<float> SegmentEnds(int segments, float duration, bool fadeOut) {
    std::vector<float> ends(segments);
    float at = 0;
    for (int i = 0; i < segments; ++i) {
        // The weights 1..N add up to N(N+1)/2, so the lengths add up to the duration: 4 segments
        // over 1 s last 0.1, 0.2, 0.3 and 0.4 s and end at 0.1, 0.3, 0.6 and 1.0.
        float length =
            fadeOut ? duration * 2.0f * (i + 1) / (segments * (segments + 1.0f)) : duration / segments;
        at += length;
        ends[i] = at;
    }
    // The summed floats may miss the duration by a rounding error, so the last end is set exactly.
    // back() needs at least one segment, which SegmentCount provides.
    ends.back() = duration;
    return ends;
}

// Truncates, so 10 per second over 0.35 s gives 3 segments. The floor of 2 leaves room for one
// swing away and the last segment that returns to zero.
int SegmentCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}
}  // namespace

detail::TweenRecord* Tween::Record() const { return TweenSystem::get().Resolve(index_, generation_); }

Tween Tween::Create(TweenKind kind, detail::PackedGetter getter, detail::PackedSetter setter, TweenValue end,
                    float duration) {
    TweenSystem& system = TweenSystem::get();
    uint32_t index = system.Allocate();
    TweenRecord& r = system.At(index);
    r.kind = kind;
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : kDefaultEase;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.end = end;
    r.duration = std::max(0.0f, duration);
    r.delayDone = true;
    return Tween(index, r.generation);
}

Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    return Create(
        TweenKind::Float, [from] { return detail::Pack(from); },
        [callback = std::move(onValue)](const TweenValue& v) {
            if (callback) callback(v.x);
        },
        detail::Pack(to), duration);
}

// A tween of zero length with no getter or setter: it reaches its end in the same update in which
// the delay runs out, and that completion fires the callback.
Tween Tween::DelayedCall(float delaySeconds, std::function<void()> callback) {
    return Create(TweenKind::Float, nullptr, nullptr, {}, 0.0f)
        .SetEase(Ease::Linear)
        .SetDelay(delaySeconds)
        .OnComplete(std::move(callback));
}

Tween Tween::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float jumpPower, int jumps, float duration) {
    Tween tween = Create(
        TweenKind::Jump, [g = std::move(getter)] { return detail::Pack(g()); },
        [s = std::move(setter)](const TweenValue& v) { s(detail::Unpack<Vector3>(v)); }, detail::Pack(end),
        duration);
    TweenRecord& r = TweenSystem::get().At(tween.index_);
    r.jumpPower = jumpPower;
    r.jumps = std::max(1, jumps);
    return tween;
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   const ShakeSettings& settings) {
    Tween tween = Create(
        TweenKind::Path, [g = std::move(getter)] { return detail::Pack(g()); },
        [s = std::move(setter)](const TweenValue& v) { s(detail::Unpack<Vector3>(v)); }, {}, duration);
    TweenRecord& r = TweenSystem::get().At(tween.index_);
    r.ease = Ease::Linear;
    const int segments = SegmentCount(settings.vibrato, duration);
    std::vector<float> ends = SegmentEnds(segments, duration, settings.fadeOut);
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    float angle = Random::Range(0.0f, 360.0f);
    r.path.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        Vector3 offset{0};
        if (i + 1 < segments) {
            // Turns to the opposite side and strays by up to randomness degrees: with 0 the
            // heading just flips each time, with 90 a heading of 30 is followed by one between
            // -240 and -60.
            if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
            // With 4 segments the magnitudes are 1, 0.75 and 0.5; the last point keeps the zero
            // offset, which brings the value back to where it began.
            float magnitude = settings.fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
            Vector3 direction{std::cos(angle * kDegreesToRadians), std::sin(angle * kDegreesToRadians), 0.0f};
            if (settings.scalarStrength) {
                direction = AngleAxis(Random::Range(-randomness, randomness), vec3::up) * direction;
                offset = direction * (settings.strength.x * magnitude);
            } else {
                offset = direction * settings.strength * magnitude;  // stays in the xy plane
            }
        }
        r.path.push_back({offset, ends[i]});
    }
    return tween;
}

// Alternates between the punch direction and its opposite under a limit that falls linearly. A
// punch of length 1 with 10 segments and elasticity 0.5 goes to 1, then -0.45, 0.8, -0.35 and so
// on, down to 0.
Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                   float duration, int vibrato, float elasticity) {
    Tween tween = Create(
        TweenKind::Path, [g = std::move(getter)] { return detail::Pack(g()); },
        [s = std::move(setter)](const TweenValue& v) { s(detail::Unpack<Vector3>(v)); }, {}, duration);
    TweenRecord& r = TweenSystem::get().At(tween.index_);
    const int segments = SegmentCount(vibrato, duration);
    std::vector<float> ends = SegmentEnds(segments, duration, true);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const float strength = glm::length(punch);
    r.path.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float limit = strength * (1.0f - static_cast<float>(i) / segments);
        Vector3 offset{0};
        if (i + 1 == segments)
            offset = Vector3{0};
        else if (i == 0)
            offset = punch;
        else if (i % 2 == 1)
            offset = ClampMagnitude(-punch, limit * elasticity);
        else
            offset = ClampMagnitude(punch, limit);
        r.path.push_back({offset, ends[i]});
    }
    return tween;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Fresh(Record())) {
        r->ease = ease;
        // A curve takes precedence over a named ease, so an earlier one has to be cleared for this
        // ease to count.
        r->curve = nullptr;
        r->hasCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenRecord* r = Fresh(Record())) {
        r->ease = ease;
        r->curve = nullptr;
        r->hasCurve = false;
        r->overshoot = overshootOrAmplitude;
        r->period = period;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenRecord* r = Fresh(Record())) {
        // Tested before the move, which leaves the argument unspecified. An empty function
        // switches back to the named ease.
        r->hasCurve = static_cast<bool>(curve);
        r->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Fresh(Record());
    if (!r) return *this;
    seconds = std::max(0.0f, seconds);
    if (r->kind == TweenKind::Sequence) {
        // A sequence's delay is a leading interval of its timeline.
        for (detail::TweenChild& child : r->children) child.at += seconds;
        for (detail::TweenCallbackAt& callback : r->callbacks) callback.at += seconds;
        // The timeline grows by the same amount, so with loops the pause is repeated in each leg,
        // and a second SetDelay adds to the first.
        r->duration += seconds;
        r->lastInsert = 0;
        return *this;
    }
    r->delay = seconds;
    r->delayDone = seconds <= 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Fresh(Record())) {
        r->loops = count == 0 ? 1 : (count < 0 ? -1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // After From the start and end are already fixed, so the relative flag has to be set before
    // it.
    if (TweenRecord* r = Fresh(Record()); r && !r->startRead) r->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (TweenRecord* r = Fresh(Record())) r->realtime = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Live rather than Fresh: the target may be changed while the tween runs. A handle is stored
    // instead of the pointer, so a destroyed target can be detected.
    if (TweenRecord* r = Live(Record())) {
        r->hasTarget = target != nullptr;
        r->target = target ? target->handle() : ObjectHandle{};
    }
    return *this;
}

// Reads the present value now instead of at the end of the delay, then swaps the two ends. Jump,
// path and sequence tweens, and tweens without a getter, are left as they are.
Tween& Tween::From() {
    TweenRecord* r = Fresh(Record());
    if (!r || r->startRead || !r->getter) return *this;
    switch (r->kind) {
        case TweenKind::Float:
        case TweenKind::Vector2:
        case TweenKind::Vector3:
        case TweenKind::Color:
        case TweenKind::Quaternion:
            break;
        default:
            return *this;
    }
    TweenValue current = r->getter();
    TweenValue from = r->end;
    // A relative end becomes absolute here: with a present value of 5 and an end of 2, the tween
    // plays from 7 to 5. The flag is then cleared, since both ends are absolute from here on.
    if (r->relative) {
        if (r->kind == TweenKind::Quaternion) {
            from = detail::Pack(detail::Unpack<Quaternion>(current) * detail::Unpack<Quaternion>(r->end));
        } else {
            from = {current.x + from.x, current.y + from.y, current.z + from.z, current.w + from.w};
        }
        r->relative = false;
    }
    r->start = from;
    r->end = current;
    r->change = {current.x - from.x, current.y - from.y, current.z - from.z, current.w - from.w};
    // Keeps ReadStart from overwriting these values at the first update.
    r->startRead = true;
    if (r->setter) r->setter(from);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenRecord* r = Live(Record())) r->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Live(Record())) {
        r->hasOnUpdate = static_cast<bool>(callback);
        r->onUpdate = std::move(callback);
    }
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* r = Live(Record())) r->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Live(Record())) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenRecord* r = Live(Record())) r->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = Live(Record())) TweenSystem::get().KillRecord(*r, complete);
}

void Tween::Pause() {
    if (TweenRecord* r = Live(Record())) r->paused = true;
}

void Tween::Play() {
    if (TweenRecord* r = Live(Record())) r->paused = false;
}

bool Tween::IsActive() const { return Live(Record()) != nullptr; }

bool Tween::IsPlaying() const {
    TweenRecord* r = Live(Record());
    // A default handle stays silent; a handle that once named a tween logs, also when that tween
    // has simply completed, because completion kills it.
    if (!r && valid()) Log::Warning("Tween: IsPlaying asked of a tween that was killed");
    return r && !r->paused && !r->complete;
}

float Tween::Duration() const {
    // Resolve is used without Live, so a killed tween still gives its duration until its slot is
    // freed; after that the result is 0.
    TweenRecord* r = TweenSystem::get().Resolve(index_, generation_);
    return r ? r->duration : 0.0f;
}

float Tween::Elapsed() const {
    TweenRecord* r = TweenSystem::get().Resolve(index_, generation_);
    return r ? static_cast<float>(r->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    TweenRecord* r = TweenSystem::get().Resolve(index_, generation_);
    return r ? r->completedLoops : 0;
}

int Tween::KillTweensOf(const Object& target, bool complete) {
    ObjectHandle handle = target.handle();
    // The handle is matched exactly; a null pointer, as in KillAll, matches every top-level tween.
    return TweenSystem::get().KillMatching(&handle, complete);
}

bool Tween::IsTweening(const Object& target) { return TweenSystem::get().AnyMatching(target.handle()); }

int Tween::KillAll(bool complete) { return TweenSystem::get().KillMatching(nullptr, complete); }

int Tween::ActiveCount() { return static_cast<int>(TweenSystem::get().activeCount()); }

}  // namespace engine
