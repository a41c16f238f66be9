#pragma once
// Tween shortcuts for transforms. Each tween's target is the transform, so it dies with its object and
// Tween::KillTweensOf(transform) finds it. Angles in degrees, positions in world units.
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // the short arc to the rotation given by the Euler angles
    FastBeyond360,  // the Euler angles themselves are interpolated, so 360 and more spin
    WorldAxisAdd,   // the angles are added as a rotation about the world axes (relative by nature)
    LocalAxisAdd,   // the same about the object's own axes
};

Tween TweenMove(Transform& transform, Vector3 end, float duration);
Tween TweenMoveX(Transform& transform, float end, float duration);
Tween TweenMoveY(Transform& transform, float end, float duration);
Tween TweenMoveZ(Transform& transform, float end, float duration);
Tween TweenLocalMove(Transform& transform, Vector3 end, float duration);
Tween TweenLocalMoveX(Transform& transform, float end, float duration);
Tween TweenLocalMoveY(Transform& transform, float end, float duration);
Tween TweenLocalMoveZ(Transform& transform, float end, float duration);

// Local scale.
Tween TweenScale(Transform& transform, Vector3 end, float duration);
Tween TweenScale(Transform& transform, float uniformEnd, float duration);
Tween TweenScaleX(Transform& transform, float end, float duration);
Tween TweenScaleY(Transform& transform, float end, float duration);
Tween TweenScaleZ(Transform& transform, float end, float duration);

Tween TweenRotate(Transform& transform, Vector3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& transform, Vector3 eulerDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
Tween TweenRotateQuaternion(Transform& transform, Quaternion end, float duration);
Tween TweenLocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

// Hops on the world position (see Tween::Jump); jumpPower in world units above the straight path.
Tween TweenJump(Transform& transform, Vector3 end, float jumpPower, int jumps, float duration);
Tween TweenLocalJump(Transform& transform, Vector3 end, float jumpPower, int jumps, float duration);

// Shakes end where they began. Position: local position, world units. Rotation: degrees about the local
// axes. Scale: added to the local scale.
Tween TweenShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
Tween TweenShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

// Punches add a swinging offset to the local value and settle back on it.
Tween TweenPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
Tween TweenPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween TweenPunchRotation(Transform& transform, Vector3 punchDegrees, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

}  // namespace engine
