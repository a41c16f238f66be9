#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Projectile.h"

namespace engine {
class Transform;
}

namespace game {

// A ready-made weapon: placed by a weapon button, then carried in the creature's hand.
class Weapon : public Projectile {
public:
    ENGINE_COMPONENT(Weapon)

    // Pose in the hand once the creature is sent; all zero keeps the template's own.
    engine::Vector3 localRotationIngame{0};  // Euler degrees
    engine::Vector3 scaleIngame{0};
    int32_t impactDamage = 1;
    float attackSpeed = 1.0f;
    // A point on the weapon that strokes drawn over it may refer to.
    engine::Ref<engine::Transform> drawReferencePoint;
};

}  // namespace game
