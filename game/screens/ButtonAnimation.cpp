/*
 * Scales a button up on press and back on release, optionally swapping a background colour. The
 * flag animated spans the whole cycle, from the start of the growth to the end of the shrink, and
 * blocks a new growth until then.
 */
#include "game/screens/ButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace game {

// Must run while the target is at rest, because each shrink returns to this scale.
void ButtonAnimation::Awake() { initialScale = Target().transform().localScale(); }

engine::GameObject& ButtonAnimation::Target() { return button ? *button : gameObject(); }

void ButtonAnimation::OnPointerEnter() {
    if (isDisabled || animated) return;
    animated = true;
    engine::Ref<ButtonAnimation> self(this);
    engine::TweenScale(Target().transform(), initialScale + engine::Vector3(kGrowth), kGrowSeconds)
        .OnComplete([self] {
            // For a pulse the shrink starts as soon as the growth ends, without waiting for the
            // release.
            if (self && self->instantDisable) self->GoBackInitialState();
        });
    if (changeColor && bg) bg->color = finalColor;
}

void ButtonAnimation::OnPointerExit() { GoBackInitialState(); }

void ButtonAnimation::GoBackInitialState() {
    if (isDisabled || !animated) return;
    engine::Ref<ButtonAnimation> self(this);
    engine::Transform& target = Target().transform();
    // A quick release comes during the growth. Without this, two tweens would drive the same
    // scale.
    engine::Tween::KillTweensOf(target);
    engine::TweenScale(target, initialScale, kGrowSeconds).OnComplete([self] {
        if (self) self->animated = false;
    });
    if (changeColor && bg) bg->color = initialColor;
}

void ButtonAnimation::EnableAnimation(bool enable, bool animate) {
    isDisabled = !enable;
    if (!animate) return;
    engine::Ref<ButtonAnimation> self(this);
    engine::Transform& target = Target().transform();
    engine::Tween::KillTweensOf(target);
    // Started directly, because GoBackInitialState does nothing once isDisabled is set.
    engine::TweenScale(target, initialScale, kGrowSeconds).OnComplete([self] {
        if (self) self->animated = false;
    });
}

}  // namespace game
