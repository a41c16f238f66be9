#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The blast volume of an explosion effect: every enemy caught in it is pushed from its centre and hurt.
class RadialExplosion : public engine::Behaviour {
public:
    ENGINE_COMPONENT(RadialExplosion)

    static constexpr float kBlastDamage = 3.0f;

    // An enemy with several colliders in the volume is hit once per collider.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
