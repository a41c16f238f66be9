#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCreatureSnapshots.h"
#include "game/level/ScreenCollaborators.h"

namespace game {

// Keys for developers, present only in development builds: N next level, P previous level, R restart,
// F finish the level as won, K a blow to the creature in play, C 100 coins, S save the creature in play and
// L rebuild the saved one at the origin, hold A to run fast and Z to run slow.
class DeveloperShortcuts : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DeveloperShortcuts)

    // Wired in the scene; without one, its keys do nothing.
    engine::Ref<LevelCreatureSnapshots> snapshots;
    engine::Ref<CoinBalance> coins;

    void Update() override;

private:
    void SaveCreature();
    void LoadCreature();
};

}  // namespace game
