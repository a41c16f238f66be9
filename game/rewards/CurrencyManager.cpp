/*
 * Loads, changes, saves and displays one whole-number balance. Awake grants the first-launch
 * coins, then reads the balance back from the store, repairing it if needed. Payments and
 * purchases meet in Change, which clamps, saves, redraws the counter and only then tells
 * listeners. Coins still flying are already in the balance but are held back from the counter
 * through inFlight_ until CoinsLanded releases them.
 */
#include "game/rewards/CurrencyManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Find.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr float kPopGrowth = 0.15f;                       // relative scale added on every axis
constexpr float kPopSeconds = 0.15f;                      // each way
constexpr const char* kUnreadableCoins = "CoinsAsFound";  // a balance that was no number, as found

}  // namespace

void CurrencyManager::Awake() {
    BecomeSingleton();
    SetInitialCurrency();
    currentCoins_ = LoadStoredCoins();
    UpdateCoinsUI();
}

void CurrencyManager::OnDestroy() {
    StopBeingSingleton();
}

namespace {

// A balance found as a float or as text (a hand edit, another version) is the player's all the same: read
// as a whole number when it is one, kept aside as found otherwise, and said on the terminal either way.
std::optional<int32_t> CoinsStoredWithAnotherType() {
    using engine::PlayerPrefs;
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    // Two reads with different defaults reveal an entry that is no integer: only then does each
    // read hand back its own default. A stored 5 gives 5 both times and a stored -1 gives -1 both
    // times, so both count as integers and leave here.
    if (!PlayerPrefs::HasKey(CurrencyManager::COINS) ||
        PlayerPrefs::GetInt(CurrencyManager::COINS, -1) != -1 ||
        PlayerPrefs::GetInt(CurrencyManager::COINS, 0) != 0)
        return std::nullopt;
    const float asFloat = PlayerPrefs::GetFloat(CurrencyManager::COINS, -1.0f);
    const std::string asText = PlayerPrefs::GetString(CurrencyManager::COINS, "");
    double number = asFloat;
    // The same two-default test, so that a float really stored as -1 is still told apart from no
    // float at all.
    bool readable = asFloat != -1.0f || PlayerPrefs::GetFloat(CurrencyManager::COINS, 0.0f) != 0.0f;
    if (!readable) {
        const char* end = asText.data() + asText.size();
        const auto [at, error] = engine::FloatFromChars(asText.data(), end, number);
        // The number must use up the whole text, so "12abc" is refused, and so is an infinity.
        readable = error == std::errc{} && at == end && std::isfinite(number);
    }
    if (!readable) {
        PlayerPrefs::SetString(kUnreadableCoins, asText);
        engine::Log::Error("Stored coins \"" + asText +
                           "\" are not a number; the balance starts at 0 and the " + "value is kept as \"" +
                           kUnreadableCoins + "\"");
        return 0;
    }
    // Clamping comes before the cast because converting a double outside the int32 range is
    // undefined. "120.9" gives 120 and "-5" gives 0.
    const int32_t coins = static_cast<int32_t>(std::clamp(std::trunc(number), 0.0, kMax));
    engine::Log::Error("Stored coins are not stored as a whole number; read as " + std::to_string(coins));
    return coins;
}

}  // namespace

int32_t CurrencyManager::LoadStoredCoins() {
    if (const std::optional<int32_t> coins = CoinsStoredWithAnotherType()) {
        // Written back as an integer, so the next load takes the ordinary path and the repair
        // happens once.
        engine::PlayerPrefs::SetInt(COINS, *coins);
        return *coins;
    }
    const int32_t stored = engine::PlayerPrefs::GetInt(COINS, 0);
    if (stored >= 0) return stored;
    engine::Log::Warning("Stored coins " + std::to_string(stored) + " are negative; the balance starts at 0");
    engine::PlayerPrefs::SetInt(COINS, 0);
    return 0;
}

void CurrencyManager::SetInitialCurrency() {
    if (engine::PlayerPrefs::GetInt(INITIAL_CURRENCY_ADDED, 0) != 0) return;
    // The grant is added to whatever is stored, so the balance must be loaded first: Change works
    // from currentCoins_, which is still 0 in Awake.
    currentCoins_ = LoadStoredCoins();
    AddCoins(initialCurrency);
    engine::PlayerPrefs::SetInt(INITIAL_CURRENCY_ADDED, 1);
}

void CurrencyManager::setCurrentCoins(int32_t coins) {
    // This path bypasses Change: a negative value becomes 0 without a log line, and OnCoinsPaid is
    // not raised.
    currentCoins_ = coins < 0 ? 0 : coins;
    UpdateCoinsUI();
}

void CurrencyManager::AddCoins(int32_t amountToAdd) { Change(amountToAdd); }

// Widened before the sign flips, since negating the lowest int32 would overflow.
void CurrencyManager::SubstractCoins(int32_t amountToAdd) { Change(-static_cast<int64_t>(amountToAdd)); }

void CurrencyManager::AddCoinsInFlight(int32_t amount) {
    if (amount <= 0) return;
    // Near the upper bound only the part that fits is held back, matching what Change will credit.
    // It is added before Change runs, because Change redraws the counter: with 100 coins and 20 in
    // flight the balance is 120 and the counter still shows 100.
    const int64_t paid = std::min<int64_t>(amount, std::numeric_limits<int32_t>::max() - currentCoins_);
    inFlight_ += paid;
    Change(amount);
}

engine::RectTransform* CurrencyManager::counterIcon() const {
    return currencyImage ? currencyImage->GetComponent<engine::RectTransform>() : nullptr;
}

void CurrencyManager::CoinsLanded(int32_t amount) {
    if (amount <= 0 || inFlight_ <= 0) return;
    // Landing more than is in flight stops at 0, so the counter can't run ahead of the balance.
    inFlight_ = std::max<int64_t>(inFlight_ - amount, 0);
    UpdateCoinsUI();
}

void CurrencyManager::Change(int64_t delta) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits so that it can pass either bound without wrapping and be caught
    // below.
    int64_t next = static_cast<int64_t>(currentCoins_) + delta;
    if (next < 0 || next > kMax) {
        engine::Log::Warning("Coin change of " + std::to_string(delta) + " on a balance of " +
                             std::to_string(currentCoins_) + " is out of range; the balance stops at " +
                             (next < 0 ? "0" : std::to_string(kMax)));
        next = next < 0 ? 0 : kMax;
    }
    // Listeners get what really moved, not what was asked: spending 50 from a balance of 30
    // reports -30.
    const int32_t paid = static_cast<int32_t>(next - currentCoins_);
    currentCoins_ = static_cast<int32_t>(next);
    engine::PlayerPrefs::SetInt(COINS, currentCoins_);
    UpdateCoinsUI();
    OnCoinsPaid.Invoke(paid);
}

void CurrencyManager::UpdateCoinsUI() {
    if (!engine::Wired(*this, "currencyText", currencyText)) return;
    engine::Text* counter = currencyText.get();
    // Spending while coins fly can push the difference below zero: a balance of 10 with 20 in
    // flight shows 0.
    counter->text = std::to_string(std::max<int64_t>(currentCoins_ - inFlight_, 0));
    if (coinsAnimating) return;  // a burst of arrivals gives one pop at a time
    coinsAnimating = true;
    engine::Ref<CurrencyManager> self = this;
    engine::Ref<engine::Text> popped = currencyText;
    // Both tweens are relative, adding 0.15 and taking it off again, so the counter returns to its
    // own scale whatever that is.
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
