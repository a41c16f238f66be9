#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
    Restart,      // every leg starts again from the start value
    Yoyo,         // every second leg plays backwards: an even count ends at the start
    Incremental,  // leg k is offset by k × (end − start)
};

// The values a tween carries, whatever their type (float, Vector2, Vector3, Color, Quaternion).
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;
};

namespace detail {
struct TweenRecord;
enum class TweenKind : uint8_t { Float, Vector2, Vector3, Color, Quaternion, Jump, Path, Sequence };
inline TweenValue Pack(float v) { return {v, 0, 0, 0}; }
inline TweenValue Pack(Vector2 v) { return {v.x, v.y, 0, 0}; }
inline TweenValue Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
inline TweenValue Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
inline TweenValue Pack(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
template <class T>
T Unpack(const TweenValue& v);
template <>
inline float Unpack<float>(const TweenValue& v) {
    return v.x;
}
template <>
inline Vector2 Unpack<Vector2>(const TweenValue& v) {
    return {v.x, v.y};
}
template <>
inline Vector3 Unpack<Vector3>(const TweenValue& v) {
    return {v.x, v.y, v.z};
}
template <>
inline Color Unpack<Color>(const TweenValue& v) {
    return {v.x, v.y, v.z, v.w};
}
template <>
inline Quaternion Unpack<Quaternion>(const TweenValue& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}
template <class T>
constexpr TweenKind KindOf();
template <>
constexpr TweenKind KindOf<float>() {
    return TweenKind::Float;
}
template <>
constexpr TweenKind KindOf<Vector2>() {
    return TweenKind::Vector2;
}
template <>
constexpr TweenKind KindOf<Vector3>() {
    return TweenKind::Vector3;
}
template <>
constexpr TweenKind KindOf<Color>() {
    return TweenKind::Color;
}
template <>
constexpr TweenKind KindOf<Quaternion>() {
    return TweenKind::Quaternion;
}

using PackedGetter = std::function<TweenValue()>;
using PackedSetter = std::function<void(const TweenValue&)>;
}  // namespace detail

// Shake and punch: N straight segments of an offset added to the start value; see Tween::Shake/Punch.
struct ShakeSettings {
    Vector3 strength{1, 1, 1};
    int vibrato = 10;            // segments per second of duration (at least 2 segments)
    float randomness = 90;       // degrees, 0..180: how far each direction may stray from the opposite
    bool fadeOut = true;         // segments shorten and weaken towards the end
    bool scalarStrength = true;  // strength.x on all axes, with a random yaw out of the xy plane
};

// A handle on a running tween of the world's tween system: cheap to copy, safe to keep (a dead tween's
// handle reads as inactive and ignores calls).
//
// Build one from a getter and a setter, then chain its settings at creation:
//     Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f)
//         .SetEase(Ease::InSine).SetDelay(0.2f).SetTarget(this).OnComplete([] { ... });
// Settings (delay, loops, relative, ease) count only before the tween's first update. Start values are
// read when the delay ends. A tween whose target (any engine Object) has been destroyed is killed at its
// next update without completing; a tween without a target touches nothing the engine can check, so
// give a target to every tween whose getter, setter or callbacks reach into an object. A shortcut for a
// widget or a material is one line:
//     return Tween::To([i = Ref<Image>(&image)] { return i->color; },
//                      [i = Ref<Image>(&image)](Color c) { i->color = c; }, end, duration).SetTarget(&image);
class Tween {
public:
    Tween() = default;

    template <class Getter, class Setter>
    requires std::is_invocable_r_v<float, Getter> && std::is_invocable_v<Setter, float>
    static Tween To(Getter getter, Setter setter, float end, float duration) {
        return Make<float>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    requires std::is_invocable_r_v<Vector2, Getter> && std::is_invocable_v<Setter, Vector2>
    static Tween To(Getter getter, Setter setter, Vector2 end, float duration) {
        return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    requires std::is_invocable_r_v<Vector3, Getter> && std::is_invocable_v<Setter, Vector3>
    static Tween To(Getter getter, Setter setter, Vector3 end, float duration) {
        return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    requires std::is_invocable_r_v<Color, Getter> && std::is_invocable_v<Setter, Color>
    static Tween To(Getter getter, Setter setter, Color end, float duration) {
        return Make<Color>(std::move(getter), std::move(setter), end, duration);
    }
    // Rotations take the short arc (spherical interpolation; overshooting eases extrapolate).
    template <class Getter, class Setter>
    requires std::is_invocable_r_v<Quaternion, Getter> && std::is_invocable_v<Setter, Quaternion>
    static Tween To(Getter getter, Setter setter, Quaternion end, float duration) {
        return Make<Quaternion>(std::move(getter), std::move(setter), end, duration);
    }

    // A plain value from `from` to `to`, handed to `onValue` on every update (ease applied).
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `callback` once after `delaySeconds`.
    static Tween DelayedCall(float delaySeconds, std::function<void()> callback);

    // `jumps` parabolic hops of height `jumpPower` from the start position to `end` (x and z follow the
    // eased time, y the hops plus an eased drift to end.y). Relative: end = start + given.
    static Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                      float jumpPower, int jumps, float duration);
    // Random jitter around the start value that ends exactly on it. Segments are linear by default.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       const ShakeSettings& settings = {});
    // A kick of `punch` that swings back and forth (`elasticity` 0..1 scales the backswings) and settles on
    // the start value. Segments are OutQuad by default.
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);

    // --- settings (chain at creation) ---
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // Any curve over [0, 1] (for example an authored easing curve).
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // `count` legs of one duration each; -1 plays for ever, 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The given end is an offset from the start value (for rotations: start · given).
    Tween& SetRelative(bool relative = true);
    // true: advances by unscaled real time, so it runs while the time scale is 0.
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& SetTarget(const Object* target);
    // Plays from the given end value to the present value: the value jumps to the given one at once.
    Tween& From();
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // --- control ---
    // complete=false: the value stays where it is, OnKill fires, OnComplete does not.
    // complete=true: jumps to the final value (a yoyo with an even count: the start), fires OnComplete and
    // kills. A tween that loops for ever is only killed.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;   // not killed (and not completed)
    bool IsPlaying() const;  // active, not paused (true during the delay)
    bool valid() const { return index_ != 0; }
    float Duration() const;  // one leg, seconds
    float Elapsed() const;   // seconds into the loops, delay excluded
    int CompletedLoops() const;

    // Tweens whose target is exactly `target` (top-level tweens only). Returns how many were killed.
    static int KillTweensOf(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static int KillAll(bool complete = false);
    static int ActiveCount();

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    // The record this handle names, or null once it has been freed.
    detail::TweenRecord* Record() const;
    static Tween Create(detail::TweenKind kind, detail::PackedGetter getter, detail::PackedSetter setter,
                        TweenValue end, float duration);

    template <class T, class Getter, class Setter>
    static Tween Make(Getter getter, Setter setter, T end, float duration) {
        return Create(
            detail::KindOf<T>(), [g = std::move(getter)]() { return detail::Pack(static_cast<T>(g())); },
            [s = std::move(setter)](const TweenValue& v) { s(detail::Unpack<T>(v)); }, detail::Pack(end),
            duration);
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
