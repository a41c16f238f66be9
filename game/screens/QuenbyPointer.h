#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A pointer that wobbles to and fro about a pivot, to catch the eye: tilted 30° at its creation, then
// swung about the pivot around the view's axis (the world's forward).
class QuenbyPointer : public engine::Behaviour {
public:
    ENGINE_COMPONENT(QuenbyPointer)

    // The point it swings about; itself when not wired. A widget swings about its own rectangle's pivot
    // (its position is its anchors'), so a widget's pointer leaves this unwired.
    engine::Ref<engine::Transform> pivot;
    float speed = 100.0f;                  // not read
    float range = 10.0f;                   // degrees per second at full swing

    void Awake() override;
    void Update() override;
};

}  // namespace game
