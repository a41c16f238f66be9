#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/level/LevelView.h"

namespace game {

class BossLevelView : public LevelView {
public:
    ENGINE_COMPONENT(BossLevelView)

    // A coin amount in decimal, or the item name of a ready-made weapon; empty = no loot.
    std::string bossLoot;

    BossLevelView() { kind = LevelKind::BOSS; }
    void Start() override;

    // The boss level began: its boss is on its way.
    engine::Event<> OnBossArrived;
};

}  // namespace game
