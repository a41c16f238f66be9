#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/rewards/CurrencyManager.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;
using game::CurrencyManager;

namespace {

// A currency manager with its counter, set up before it wakes as a scene would.
struct Wallet {
    CurrencyManager* coins = nullptr;
    engine::Text* counter = nullptr;
};

Wallet MakeWallet(int32_t initialCurrency) {
    engine::GameObject& object = *engine::GameObject::Create("CurrencyManager");
    object.SetActive(false);
    Wallet wallet;
    wallet.coins = object.AddComponent<CurrencyManager>();
    wallet.coins->initialCurrency = initialCurrency;
    wallet.counter = engine::GameObject::Create("Counter")->AddComponent<engine::Text>();
    wallet.coins->currencyText = wallet.counter;
    object.SetActive(true);
    return wallet;
}

TEST(CurrencyManager, TheInitialCoinsAreGrantedOnceAcrossLaunches) {
    TestWorld world;
    Wallet first = MakeWallet(50);
    EXPECT_EQ(first.coins->currentCoins(), 50);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 50);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::INITIAL_CURRENCY_ADDED), 1);
    EXPECT_EQ(first.counter->text, "50");
    first.coins->SubstractCoins(20);

    Wallet second = MakeWallet(50);  // the next level's scene
    EXPECT_EQ(second.coins->currentCoins(), 30);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 30);
}

TEST(CurrencyManager, EveryChangeIsSavedAndTheSetterIsNot) {
    TestWorld world;
    Wallet wallet = MakeWallet(0);
    wallet.coins->AddCoins(7);
    wallet.coins->AddCoins(5);
    wallet.coins->SubstractCoins(12);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 0);
    wallet.coins->setCurrentCoins(99);
    EXPECT_EQ(wallet.counter->text, "99");
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 0);
}

TEST(CurrencyManager, TheBalanceNeverWrapsOrGoesNegative) {
    struct Case {
        const char* name;
        int32_t stored;
        int32_t add;
        int32_t subtract;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const Case& c : {Case{"negative stored", -40, 0, 0, 0}, Case{"overspent", 10, 0, 11, 0},
                          Case{"overflow", kMax - 1, 5, 0, kMax}, Case{"negative add", 3, -9, 0, 0},
                          Case{"subtract the lowest int", 3, 0, std::numeric_limits<int32_t>::min(), kMax}}) {
        TestWorld world;
        PlayerPrefs::SetInt(CurrencyManager::INITIAL_CURRENCY_ADDED, 1);
        PlayerPrefs::SetInt(CurrencyManager::COINS, c.stored);
        Wallet wallet = MakeWallet(0);
        if (c.add) wallet.coins->AddCoins(c.add);
        if (c.subtract) wallet.coins->SubstractCoins(c.subtract);
        EXPECT_EQ(wallet.coins->currentCoins(), c.expected) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), c.expected) << c.name;
        EXPECT_TRUE(engine::Log::Contains(c.stored < 0 ? "negative" : "out of range")) << c.name;
    }
}

TEST(CurrencyManager, ABurstOfArrivalsGivesOnePopAtATime) {
    TestWorld world;
    Wallet wallet = MakeWallet(0);
    world.Advance(0.5f);  // the start-up pop is over
    ASSERT_FALSE(wallet.coins->coinsAnimating);
    for (int i = 1; i <= 10; ++i) {
        wallet.coins->AddCoins(1);
        EXPECT_EQ(wallet.counter->text, std::to_string(i));
        world.Advance(0.03f);
        EXPECT_LE(wallet.counter->transform().localScale().x, 1.15f + 1e-4f) << "pops stacked at coin " << i;
    }
    world.Advance(0.5f);
    EXPECT_FALSE(wallet.coins->coinsAnimating);
    EXPECT_NEAR(wallet.counter->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
