#pragma once
#include <string>

#include "game/level/LevelView.h"

namespace game {

class BossLevelView : public LevelView {
public:
    ENGINE_COMPONENT(BossLevelView)

    // A coin amount in decimal, or the item name of a ready-made weapon; empty = no loot.
    std::string bossLoot;

    bool isBossLevel() const override { return true; }
    void Start() override;
};

}  // namespace game
