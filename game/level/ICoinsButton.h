#pragma once
#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

// A button that pays coins through a coin claim: the result screen's two reward buttons, the boss loot's
// coin button and a chest's coin prize.
class ICoinsButton {
public:
    virtual ~ICoinsButton() = default;
    // Where the flying coins start.
    virtual engine::Transform& GetCoinPosition() = 0;
    // The whole amount to pay.
    virtual int32_t GetCurrency() = 0;
    // Makes the button unpressable, so a second payout cannot start.
    virtual void DisableButton() = 0;
};

}  // namespace game
