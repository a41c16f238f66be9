#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A volume in the level that the creature walks into: the finish line (the level is won) or a wave
// trigger (the next enemy wave comes). It fires once, for the creature's own body only.
class OnDefenderEnterTrigger : public engine::Behaviour {
public:
    ENGINE_COMPONENT(OnDefenderEnterTrigger)

    bool alreadyCalled = false;
    bool isFinishLine = false;  // set on the template

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
