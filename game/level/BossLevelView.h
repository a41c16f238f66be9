#pragma once
#include <string>

#include "game/level/LevelView.h"

namespace game {

class BossLevelView : public LevelView {
public:
    ENGINE_COMPONENT(BossLevelView)

    // A coin amount in decimal, or the item name of a ready-made weapon; empty = no loot.
    std::string bossLoot;

    BossLevelView() { kind = LevelKind::BOSS; }
    void Start() override;
};

}  // namespace game
