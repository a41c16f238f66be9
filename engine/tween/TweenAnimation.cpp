/*
 * Turns the settings of a component into one running tween. Play kills the previous tween, starts
 * the one that kind selects on the target transform or else on its own, and then applies the
 * shared settings; the handle it keeps lets Kill and OnDestroy stop it.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Transform.h"

namespace engine {

void TweenAnimation::Start() {
    if (playOnStart) Play();
}

// The tween is bound to the animated transform, which may belong to another object and outlive
// this component.
void TweenAnimation::OnDestroy() { tween_->Kill(); }

void TweenAnimation::Play() {
    tween_->Kill();
    Transform& t = target ? *target : transform();
    switch (kind) {
        case Kind::Move:
            tween_ = TweenMove(t, endValue, duration);
            break;
        case Kind::LocalMove:
            tween_ = TweenLocalMove(t, endValue, duration);
            break;
        case Kind::Scale:
            tween_ = TweenScale(t, endValue, duration);
            break;
        case Kind::Rotate:
            tween_ = TweenRotate(t, endValue, duration);
            break;
        case Kind::LocalRotate:
            tween_ = TweenLocalRotate(t, endValue, duration);
            break;
        case Kind::PunchPosition:
            tween_ = TweenPunchPosition(t, endValue, duration, vibrato, elasticity);
            break;
        case Kind::PunchScale:
            tween_ = TweenPunchScale(t, endValue, duration, vibrato, elasticity);
            break;
        case Kind::PunchRotation:
            tween_ = TweenPunchRotation(t, endValue, duration, vibrato, elasticity);
            break;
        case Kind::ShakePosition:
            tween_ = TweenShakePosition(t, duration, endValue.x, vibrato, randomness);
            break;
        case Kind::ShakeRotation:
            tween_ = TweenShakeRotation(t, duration, endValue.x, vibrato, randomness);
            break;
        case Kind::ShakeScale:
            tween_ = TweenShakeScale(t, duration, endValue.x, vibrato, randomness);
            break;
    }
    // Relies on the punch and shake kinds standing last in the enum. They keep their own ease and
    // have no end value to make relative.
    bool path = kind >= Kind::PunchPosition;
    if (!path) tween_->SetEase(ease).SetRelative(relative);
    tween_->SetDelay(delay).SetLoops(loops, loopType).SetUpdate(realtime);
}

void TweenAnimation::Kill(bool complete) { tween_->Kill(complete); }

}  // namespace engine
