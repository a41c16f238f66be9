#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Keys for developers, present only in development builds: N next level, P previous level, R restart,
// F finish the level as won, K a blow to the creature in play, C 100 coins, hold A to run fast and S to run
// slow.
class DeveloperShortcuts : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DeveloperShortcuts)
    void Update() override;
};

}  // namespace game
