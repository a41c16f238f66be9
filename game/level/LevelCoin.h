#pragma once

namespace game {

// A coin lying in the level, as the level sees it: a bonus level played again takes its coins away.
class LevelCoin {
public:
    virtual ~LevelCoin() = default;
    // Gone from the level before it can be collected.
    virtual void TakeAway() = 0;
};

}  // namespace game
