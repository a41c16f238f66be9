#pragma once
// What the screens and effects ask of the subsystems around them. Each is implemented by the component that
// owns the job and wired in the scene.

#include <cstdint>

namespace engine {
class RectTransform;
}

namespace game {

// The coin balance, as a coin claim pays into it and flies its coins to the counter.
class CoinBalance {
public:
    // Key-value store entry of the balance.
    static constexpr const char* COINS = "Coins";

    virtual ~CoinBalance() = default;
    // Pays `amount` at once, saved, while the counter keeps the old balance until the coins land.
    virtual void AddCoinsInFlight(int32_t amount) = 0;
    // Flying coins worth `amount` reached the counter.
    virtual void CoinsLanded(int32_t amount) = 0;
    // The counter's coin icon, where flying coins land; null without one.
    virtual engine::RectTransform* counterIcon() const = 0;
};

// The draw screen, as the screens around it wait on it.
class ScreenDrawing {
public:
    virtual ~ScreenDrawing() = default;
    // On the draw phase with nothing drawn yet and no stroke under way.
    virtual bool AwaitingFirstStroke() const = 0;
};

}  // namespace game
