#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A weapon lying in a level: the defender that touches it throws `weaponType` from then on.
class WeaponCollect : public engine::Behaviour {
public:
    ENGINE_COMPONENT(WeaponCollect)

    engine::Ref<engine::GameObject> weaponType;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
