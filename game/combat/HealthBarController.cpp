#include "game/combat/HealthBarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void HealthBarController::SetHealth(float health) {
    maxHealth = currentHealth = health;
    if (!mainCamera) mainCamera = engine::Camera::main();
}

void HealthBarController::DecreaseHealth(float decrease) {
    const float shown = std::clamp(currentHealth - decrease, 0.0f, maxHealth);
    if (healthBarPivot && maxHealth > 0)
        engine::TweenScaleX(*healthBarPivot, shown / maxHealth, kFillSeconds);
    // Only the step that reaches zero reports it: a second blow on an empty bar does not.
    if (shown == 0 && currentHealth > 0) OnReachedZeroHealth.Invoke();
    currentHealth = shown;
}

void HealthBarController::ResetHealth() {
    currentHealth = maxHealth;
    if (healthBarPivot) engine::TweenScaleX(*healthBarPivot, 1, 0.01f);
}

void HealthBarController::Hide() { gameObject().SetActive(false); }

void HealthBarController::LateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (!mainCamera) return;
    // The bar's front faces the camera: it looks the way the camera looks at it.
    const engine::Vector3 away = transform().position() - mainCamera->transform().position();
    if (engine::Normalized(away) != engine::vec3::zero)
        transform().SetRotation(engine::LookRotation(away, engine::vec3::up));
}

}  // namespace game
