/*
 * Builds tweens that animate a Transform's position, rotation or scale, by giving the general
 * Tween factories a getter for the current value and a setter for the eased one. The callbacks
 * hold a Ref and test it before touching the transform; when it is empty, getters return a neutral
 * value and setters do nothing. Rotations given as added angles go through a base rotation that
 * getter and setter share, so the getter has to run first.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
using TransformRef = Ref<Transform>;

// Animates one component and leaves the other two as they are at the moment of each write, so an X
// and a Y tween can run on the same transform together. `Axis` indexes the vector: 0 is x, 1 is y
// and 2 is z.
template <int Axis>
Tween AxisTween(Transform& transform, float end, float duration, bool local) {
    TransformRef t(&transform);
    return Tween::To(
               [t, local]() -> float {
                   if (!t) return 0.0f;
                   return (local ? t->localPosition() : t->position())[Axis];
               },
               [t, local](float v) {
                   if (!t) return;
                   // Read again at each write; a vector saved at the start would undo whatever
                   // else moved the transform since.
                   Vector3 p = local ? t->localPosition() : t->position();
                   p[Axis] = v;
                   local ? t->SetLocalPosition(p) : t->SetPosition(p);
               },
               end, duration)
        .SetTarget(&transform);
}

// Works like AxisTween but has no world variant: it reads and writes the local scale.
template <int Axis>
Tween ScaleAxisTween(Transform& transform, float end, float duration) {
    TransformRef t(&transform);
    return Tween::To([t]() -> float { return t ? t->localScale()[Axis] : 0.0f; },
                     [t](float v) {
                         if (!t) return;
                         Vector3 s = t->localScale();
                         s[Axis] = v;
                         t->SetLocalScale(s);
                     },
                     end, duration)
        .SetTarget(&transform);
}

// The mode decides what is interpolated: a quaternion, the Euler angles themselves, or angles
// added to the starting rotation. `local` picks which rotation is read and written, whatever the
// mode.
Tween RotateTween(Transform& transform, Vector3 euler, float duration, RotateMode mode, bool local) {
    TransformRef t(&transform);
    // `read` and `write` use the Ref without testing it, so the lambdas that call them must do so
    // first.
    auto read = [t, local] { return local ? t->localRotation() : t->rotation(); };
    auto write = [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); };
    Tween tween;
    switch (mode) {
        case RotateMode::Fast:
            // The end is an orientation, so full turns are lost: 360 degrees about an axis ends
            // where 0 does.
            tween = Tween::To([t, read] { return t ? read() : kIdentity; },
                              [t, write](Quaternion q) {
                                  if (t) write(q);
                              },
                              Euler(euler), duration);
            break;
        case RotateMode::FastBeyond360:
            // Interpolating the angles keeps full turns: from 0 to 720 about one axis goes round
            // twice. The start is whatever set of angles EulerAngles returns, which may differ
            // from the set once passed to Euler.
            tween = Tween::To([t, read] { return t ? EulerAngles(read()) : Vector3{0}; },
                              [t, write](Vector3 e) {
                                  if (t) write(Euler(e));
                              },
                              euler, duration);
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            // The added angles go from zero to `euler` over the rotation the tween found at its start.
            auto base = std::make_shared<Quaternion>(kIdentity);
            bool world = mode == RotateMode::WorldAxisAdd;
            tween = Tween::To(
                [t, read, base] {
                    // Reading has a side effect: it fixes the base. A second call midway would
                    // take the turn made so far into the base, and later angles would be added on
                    // top of it.
                    if (t) *base = read();
                    return Vector3{0};
                },
                [t, write, base, world](Vector3 added) {
                    // The order matters: on the left, the added turn acts about the axes of the
                    // space the rotation is expressed in; on the right, about the transform's own
                    // turned axes. With `local` set, the left form therefore uses the parent's
                    // axes.
                    if (t) write(world ? Euler(added) * *base : *base * Euler(added));
                },
                euler, duration);
            break;
        }
    }
    return tween.SetTarget(&transform);
}

// Takes the end as a quaternion, for callers that already have one, and otherwise animates like
// RotateMode::Fast.
Tween QuaternionTween(Transform& transform, Quaternion end, float duration, bool local) {
    TransformRef t(&transform);
    return Tween::To([t, local] { return t ? (local ? t->localRotation() : t->rotation()) : kIdentity; },
                     [t, local](Quaternion q) {
                         if (t) local ? t->SetLocalRotation(q) : t->SetRotation(q);
                     },
                     end, duration)
        .SetTarget(&transform);
}

// Plain lambdas (not std::function) so that Tween::To stores them without a heap allocation.
auto LocalPositionGetter(const TransformRef& t) {
    // Captures a copy of the Ref although the parameter is a reference, so the lambda stays usable
    // after the caller's own Ref has gone.
    return [t] { return t ? t->localPosition() : Vector3{0}; };
}
auto LocalPositionSetter(const TransformRef& t) {
    return [t](Vector3 p) {
        if (t) t->SetLocalPosition(p);
    };
}
auto LocalScaleGetter(const TransformRef& t) {
    // One is the neutral value for a scale, as zero is for a position.
    return [t] { return t ? t->localScale() : Vector3{1}; };
}
auto LocalScaleSetter(const TransformRef& t) {
    return [t](Vector3 s) {
        if (t) t->SetLocalScale(s);
    };
}

// Rotation offsets (Euler degrees) applied about the local axes of the rotation found at the start.
struct RotationOffset {
    // std::function gives the lambdas a type that a struct member can name; their own types cannot
    // be written out.
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
};
// Lets shakes and punches treat a rotation as a vector around zero. The getter stores the current
// rotation and reports no offset; an offset of zero then writes the stored rotation back. Without
// a getter call first, the setter would turn from the identity.
RotationOffset LocalRotationOffset(const TransformRef& t) {
    auto base = std::make_shared<Quaternion>(kIdentity);
    return {[t, base] {
                if (t) *base = t->localRotation();
                return Vector3{0};
            },
            [t, base](Vector3 offset) {
                if (t) t->SetLocalRotation(*base * Euler(offset));
            }};
}

// The scalar flag goes along because the vector alone cannot tell a single strength of 2 from a
// per-axis strength of (2, 2, 2).
ShakeSettings MakeShake(Vector3 strength, bool scalar, int vibrato, float randomness, bool fadeOut) {
    ShakeSettings settings;
    settings.strength = strength;
    settings.scalarStrength = scalar;
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.fadeOut = fadeOut;
    return settings;
}
}  // namespace

// Writes all three world coordinates at once, so a TweenMoveX running beside it competes for x and
// the later write wins.
Tween TweenMove(Transform& transform, Vector3 end, float duration) {
    TransformRef t(&transform);
    return Tween::To([t] { return t ? t->position() : Vector3{0}; },
                     [t](Vector3 p) {
                         if (t) t->SetPosition(p);
                     },
                     end, duration)
        .SetTarget(&transform);
}
// The last argument of AxisTween picks world space here and local space in the TweenLocalMove
// variants.
Tween TweenMoveX(Transform& transform, float end, float duration) {
    return AxisTween<0>(transform, end, duration, false);
}
Tween TweenMoveY(Transform& transform, float end, float duration) {
    return AxisTween<1>(transform, end, duration, false);
}
Tween TweenMoveZ(Transform& transform, float end, float duration) {
    return AxisTween<2>(transform, end, duration, false);
}

Tween TweenLocalMove(Transform& transform, Vector3 end, float duration) {
    TransformRef t(&transform);
    return Tween::To(LocalPositionGetter(t), LocalPositionSetter(t), end, duration).SetTarget(&transform);
}
Tween TweenLocalMoveX(Transform& transform, float end, float duration) {
    return AxisTween<0>(transform, end, duration, true);
}
Tween TweenLocalMoveY(Transform& transform, float end, float duration) {
    return AxisTween<1>(transform, end, duration, true);
}
Tween TweenLocalMoveZ(Transform& transform, float end, float duration) {
    return AxisTween<2>(transform, end, duration, true);
}

Tween TweenScale(Transform& transform, Vector3 end, float duration) {
    TransformRef t(&transform);
    return Tween::To(LocalScaleGetter(t), LocalScaleSetter(t), end, duration).SetTarget(&transform);
}
// Uses the one factor on all three axes, so a transform with unequal scales ends up uniform.
Tween TweenScale(Transform& transform, float uniformEnd, float duration) {
    return TweenScale(transform, Vector3{uniformEnd}, duration);
}
Tween TweenScaleX(Transform& transform, float end, float duration) {
    return ScaleAxisTween<0>(transform, end, duration);
}
Tween TweenScaleY(Transform& transform, float end, float duration) {
    return ScaleAxisTween<1>(transform, end, duration);
}
Tween TweenScaleZ(Transform& transform, float end, float duration) {
    return ScaleAxisTween<2>(transform, end, duration);
}

// The angles change meaning with the mode: a target for the two Fast modes, an amount to add for
// the two AxisAdd ones.
Tween TweenRotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
    return RotateTween(transform, eulerDegrees, duration, mode, false);
}
Tween TweenLocalRotate(Transform& transform, Vector3 eulerDegrees, float duration, RotateMode mode) {
    return RotateTween(transform, eulerDegrees, duration, mode, true);
}
Tween TweenRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    return QuaternionTween(transform, end, duration, false);
}
Tween TweenLocalRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    return QuaternionTween(transform, end, duration, true);
}

// Follows the world position, whereas TweenLocalJump follows the position relative to the parent.
Tween TweenJump(Transform& transform, Vector3 end, float jumpPower, int jumps, float duration) {
    TransformRef t(&transform);
    return Tween::Jump([t] { return t ? t->position() : Vector3{0}; },
                       [t](Vector3 p) {
                           if (t) t->SetPosition(p);
                       },
                       end, jumpPower, jumps, duration)
        .SetTarget(&transform);
}
Tween TweenLocalJump(Transform& transform, Vector3 end, float jumpPower, int jumps, float duration) {
    TransformRef t(&transform);
    return Tween::Jump(LocalPositionGetter(t), LocalPositionSetter(t), end, jumpPower, jumps, duration)
        .SetTarget(&transform);
}

// Shakes the local position, unlike TweenMove, so the strength is measured in the parent's space.
Tween TweenShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    TransformRef t(&transform);
    return Tween::Shake(LocalPositionGetter(t), LocalPositionSetter(t), duration,
                        MakeShake(Vector3{strength}, true, vibrato, randomness, fadeOut))
        .SetTarget(&transform);
}
// Passes `scalar` as false to mark the strength as given per axis.
Tween TweenShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
    TransformRef t(&transform);
    return Tween::Shake(LocalPositionGetter(t), LocalPositionSetter(t), duration,
                        MakeShake(strength, false, vibrato, randomness, fadeOut))
        .SetTarget(&transform);
}
// Shakes an offset from the starting rotation rather than the transform's own Euler angles, so the
// result does not depend on how that rotation splits into angles.
Tween TweenShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    RotationOffset offset = LocalRotationOffset(TransformRef(&transform));
    return Tween::Shake(std::move(offset.getter), std::move(offset.setter), duration,
                        MakeShake(Vector3{strength}, true, vibrato, randomness, fadeOut))
        .SetTarget(&transform);
}
Tween TweenShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    TransformRef t(&transform);
    return Tween::Shake(LocalScaleGetter(t), LocalScaleSetter(t), duration,
                        MakeShake(Vector3{strength}, true, vibrato, randomness, fadeOut))
        .SetTarget(&transform);
}

// Uses the same local getter and setter as TweenLocalMove, so the punch is applied in the parent's
// space.
Tween TweenPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    TransformRef t(&transform);
    return Tween::Punch(LocalPositionGetter(t), LocalPositionSetter(t), punch, duration, vibrato, elasticity)
        .SetTarget(&transform);
}
Tween TweenPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    TransformRef t(&transform);
    return Tween::Punch(LocalScaleGetter(t), LocalScaleSetter(t), punch, duration, vibrato, elasticity)
        .SetTarget(&transform);
}
Tween TweenPunchRotation(Transform& transform, Vector3 punchDegrees, float duration, int vibrato,
                         float elasticity) {
    // The Ref made here is temporary, but both lambdas keep copies of it and together keep the
    // shared base rotation alive after `offset` is gone.
    RotationOffset offset = LocalRotationOffset(TransformRef(&transform));
    return Tween::Punch(std::move(offset.getter), std::move(offset.setter), punchDegrees, duration, vibrato,
                        elasticity)
        .SetTarget(&transform);
}

}  // namespace engine
