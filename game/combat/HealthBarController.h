#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// The health bar floating above a fighter, turned to face the camera every frame.
class HealthBarController : public engine::Behaviour {
public:
    ENGINE_COMPONENT(HealthBarController)

    float maxHealth = 100.0f;
    float currentHealth = 100.0f;
    engine::Ref<engine::Transform> healthBarPivot;  // local x-scale shows the fill: 1 full, 0 empty
    engine::Event<> OnReachedZeroHealth;
    engine::Ref<engine::Camera> mainCamera;  // looked up when missing

    static constexpr float kFillSeconds = 0.3f;

    void SetHealth(float health);
    // Lowers the shown health, clamped to 0..maxHealth; a negative `decrease` shows health coming back.
    void DecreaseHealth(float decrease);
    void ResetHealth();
    void Hide();
    void LateUpdate() override;
};

}  // namespace game
