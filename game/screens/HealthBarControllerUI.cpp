/*
 * Drives a health bar from a fighter's events. Follow subscribes and shows the current health;
 * SetHealth refills the bar and pops it in, and DecreaseHealth moves the fill until zero raises
 * OnReachedZeroHealth, which Start has tied to Deactivate. The pop and the shrink both animate the
 * transform's scale, so each kills the running tween first.
 */
#include "game/screens/HealthBarControllerUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace game {
void HealthBarControllerUI::Awake() {
    // The authored scale is the shown one; a bar built shrunk (waiting for a creature) shows at 1.
    const engine::Vector3 scale = transform().localScale();
    shownScale_ = (scale.x > 0 && scale.y > 0) ? scale : engine::vec3::one;
}

void HealthBarControllerUI::Start() {
    reachedZero_ = OnReachedZeroHealth.AddListener([this] { Deactivate(); });
}

void HealthBarControllerUI::Follow(LevelFighter& fighter) {
    healthSet_ = fighter.OnHealthSet.AddListener([this](float health) { SetHealth(health); });
    healthChanged_ = fighter.OnHealthChanged.AddListener([this](float decrease) { DecreaseHealth(decrease); });
    // Health set before the subscription raised no event here, so the present value is read once.
    SetHealth(fighter.healthNow());
}

void HealthBarControllerUI::SetHealth(float health) {
    maxHealth = currentHealth = health;
    if (healthImage) healthImage->SetFillAmount(1);
    gameObject().SetActive(true);
    // A shrink still running from Deactivate would fight for the scale and hide the bar when done.
    engine::Tween::KillTweensOf(transform());
    transform().SetLocalScale(engine::vec3::zero);
    engine::TweenScale(transform(), shownScale_, kAnimationSeconds);
}

void HealthBarControllerUI::DecreaseHealth(float decrease) {
    const float shown = std::clamp(currentHealth - decrease, 0.0f, maxHealth);
    if (healthImage && maxHealth > 0) engine::TweenFillAmount(*healthImage, shown / maxHealth, kAnimationSeconds);
    // The step from above zero is what counts: with 10 left, a decrease of 25 clamps to 0 and
    // raises the event, and a further 5 does not.
    const bool reachedZero = shown == 0 && currentHealth > 0;
    currentHealth = shown;
    if (reachedZero) OnReachedZeroHealth.Invoke();
}

void HealthBarControllerUI::Deactivate() {
    engine::Tween::KillTweensOf(transform());
    engine::Ref<engine::GameObject> object(&gameObject());
    engine::TweenScale(transform(), engine::vec3::zero, kAnimationSeconds).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

}  // namespace game
