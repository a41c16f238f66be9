#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// A coin lying in a level. Level rules find coins by this component; collecting comes with the coin
// subsystem.
class QuenbyCoin : public engine::Behaviour {
public:
    ENGINE_COMPONENT(QuenbyCoin)
};

}  // namespace game
