#pragma once
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

// End-of-level hooks that templates bind to their events (a target's hit, an animation event).
class SimpleEndGame : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SimpleEndGame)

    float delay = 0.0f;  // seconds of game time before OnDelayedEndGame ends the level

    void OnEndGame(bool win);
    void OnDelayedEndGame(bool win);

private:
    engine::Routine EndAfterDelay(bool win);
};

}  // namespace game
