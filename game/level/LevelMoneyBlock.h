#pragma once

namespace game {

// A block of coins lying in the level, as fighters see it: a shot breaks it paying out, an enemy or a
// trap breaks it for nothing.
class LevelMoneyBlock {
public:
    virtual ~LevelMoneyBlock() = default;
    virtual void SpawnMoney() = 0;
    virtual void DestroyWithoutSpawningMoney() = 0;
};

}  // namespace game
