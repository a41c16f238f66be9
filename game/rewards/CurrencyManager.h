#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "game/level/ScreenCollaborators.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The coin balance and its counter on screen. Every reward, pickup and purchase goes through AddCoins and
// SubstractCoins, and every change is saved at once, so the stored "Coins" is always what the player holds.
class CurrencyManager : public engine::Behaviour,
                        public engine::SceneSingleton<CurrencyManager>,
                        public CoinBalance {
public:
    ENGINE_COMPONENT(CurrencyManager)

    // Key-value store entries (the balance's own is COINS).
    static constexpr const char* INITIAL_CURRENCY_ADDED = "InitialCurrencyAdded";

    engine::Ref<engine::Text> currencyText;    // the counter
    engine::Ref<engine::Image> currencyImage;  // the coin icon; flying coins aim at it
    int32_t initialCurrency = 0;               // coins granted once, on the very first launch
    // A change of the balance, saved: the coins paid in, or spent (negative).
    engine::Event<int32_t> OnCoinsPaid;


    void Awake() override;
    void OnDestroy() override;

    int32_t currentCoins() const { return currentCoins_; }
    // Assigns the balance and refreshes the counter without saving.
    void setCurrentCoins(int32_t coins);

    // The balance never leaves [0, INT32_MAX]: an amount that would take it out stops at the bound and is
    // logged, so a caller's fault can neither wrap the count nor make it negative.
    void AddCoins(int32_t amountToAdd);
    void SubstractCoins(int32_t amountToAdd);
    // Pays `amount` at once, saved like any change, while the counter keeps showing the old balance until
    // the flying coins that carry it land (CoinsLanded): a game killed while they fly loses none of it.
    void AddCoinsInFlight(int32_t amount) override;
    void CoinsLanded(int32_t amount) override;
    engine::RectTransform* counterIcon() const override;

    void SetInitialCurrency();
    void UpdateCoinsUI();

    // The counter's pop is running.
    bool CounterPopping() const { return coinsAnimating; }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Run-time state.
    bool coinsAnimating = false;  // a counter pop is running
    int32_t currentCoins_ = 0;
    int64_t inFlight_ = 0;  // paid, not yet shown on the counter
    void Change(int64_t delta);
    static int32_t LoadStoredCoins();
};

}  // namespace game
