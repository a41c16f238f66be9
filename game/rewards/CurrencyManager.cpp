#include "game/rewards/CurrencyManager.h"

#include <limits>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

engine::Ref<CurrencyManager> singleton;

constexpr float kPopGrowth = 0.15f;   // relative scale added on every axis
constexpr float kPopSeconds = 0.15f;  // each way

}  // namespace

CurrencyManager* CurrencyManager::get() {
    if (!singleton) singleton = engine::FindObjectOfType<CurrencyManager>();
    return singleton.get();
}

void CurrencyManager::Awake() {
    singleton = this;
    SetInitialCurrency();
    currentCoins_ = LoadStoredCoins();
    UpdateCoinsUI();
}

void CurrencyManager::OnDestroy() {
    if (singleton == this) singleton = nullptr;
}

int32_t CurrencyManager::LoadStoredCoins() {
    // The store reads an entry of another type (text, a fraction) as absent; a player who had coins would
    // silently find none, so it is said.
    if (engine::PlayerPrefs::HasKey(COINS) && engine::PlayerPrefs::GetInt(COINS, -1) == -1 &&
        engine::PlayerPrefs::GetInt(COINS, 0) == 0)
        engine::Log::Warning("Stored coins are not a whole number; the balance starts at 0");
    const int32_t stored = engine::PlayerPrefs::GetInt(COINS, 0);
    if (stored >= 0) return stored;
    engine::Log::Warning("Stored coins " + std::to_string(stored) + " are negative; the balance starts at 0");
    engine::PlayerPrefs::SetInt(COINS, 0);
    return 0;
}

void CurrencyManager::SetInitialCurrency() {
    if (engine::PlayerPrefs::GetInt(INITIAL_CURRENCY_ADDED, 0) != 0) return;
    currentCoins_ = LoadStoredCoins();
    AddCoins(initialCurrency);
    engine::PlayerPrefs::SetInt(INITIAL_CURRENCY_ADDED, 1);
}

void CurrencyManager::setCurrentCoins(int32_t coins) {
    currentCoins_ = coins < 0 ? 0 : coins;
    UpdateCoinsUI();
}

void CurrencyManager::AddCoins(int32_t amountToAdd) { Change(amountToAdd); }

void CurrencyManager::SubstractCoins(int32_t amountToAdd) { Change(-static_cast<int64_t>(amountToAdd)); }

void CurrencyManager::Change(int64_t delta) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t next = static_cast<int64_t>(currentCoins_) + delta;
    if (next < 0 || next > kMax) {
        engine::Log::Warning("Coin change of " + std::to_string(delta) + " on a balance of " +
                             std::to_string(currentCoins_) + " is out of range; the balance stops at " +
                             (next < 0 ? "0" : std::to_string(kMax)));
        next = next < 0 ? 0 : kMax;
    }
    const int32_t paid = static_cast<int32_t>(next - currentCoins_);
    currentCoins_ = static_cast<int32_t>(next);
    UpdateCoinsUI();
    engine::PlayerPrefs::SetInt(COINS, currentCoins_);
    UpdateCoinsUI();
    OnCoinsPaid.Invoke(paid);
}

void CurrencyManager::UpdateCoinsUI() {
    engine::Text* counter = currencyText.get();
    if (!counter) return;
    counter->text = std::to_string(currentCoins_);
    if (coinsAnimating) return;  // a burst of arrivals gives one pop at a time
    coinsAnimating = true;
    engine::Ref<CurrencyManager> self = this;
    engine::Ref<engine::Text> popped = currencyText;
    engine::TweenScale(counter->transform(), engine::Vector3{kPopGrowth}, kPopSeconds)
        .SetRelative()
        .OnComplete([self, popped] {
            if (!popped) return;
            engine::TweenScale(popped->transform(), engine::Vector3{-kPopGrowth}, kPopSeconds)
                .SetRelative()
                .OnComplete([self] {
                    if (self) self->coinsAnimating = false;
                });
        });
}

}  // namespace game
