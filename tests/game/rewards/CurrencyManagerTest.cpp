/*
 * Checks that a coin balance stays the same in the three places it lives: the manager, the
 * counter's text and PlayerPrefs. A test opens a TestWorld, puts the stored state in place if it
 * needs one, and only then wakes a manager through MakeWallet, so that the stored values are there
 * to be found. From then on coins are added or taken, and listeners on OnCoinsPaid and lines in
 * the log show what the manager told the rest of the game about each change or correction.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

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

// Joins the log into one text, so that a failed check on a logged message can print what was
// logged instead.
std::string LogText() {
    std::string text;
    for (const engine::LogLine& line : engine::Log::Lines()) text += line.text + "\n";
    return text;
}

// A currency manager with its counter, set up before it wakes as a scene would.
struct Wallet {
    CurrencyManager* coins = nullptr;
    engine::Text* counter = nullptr;
};

// Switches the object off before adding the manager, so that both fields are filled in when
// SetActive(true) wakes it. Without that the manager would wake with no counter and the default
// grant. The pointers belong to objects of the current world, so callers make the TestWorld first.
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
    // Spending 20 tells the outcomes apart: the second manager must find 30, while a repeated
    // grant would give 80 and a reset 50.
    first.coins->SubstractCoins(20);

    Wallet second = MakeWallet(50);  // the next level's scene
    EXPECT_EQ(second.coins->currentCoins(), 30);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 30);
}

TEST(CurrencyManager, EveryChangeIsSavedAndTheSetterIsNot) {
    TestWorld world;
    Wallet wallet = MakeWallet(0);
    std::vector<int32_t> payments;
    engine::Connection listening =
        wallet.coins->OnCoinsPaid.AddListener([&](int32_t paid) { payments.push_back(paid); });
    wallet.coins->AddCoins(7);
    wallet.coins->AddCoins(5);
    // 7 + 5 - 12 brings the balance back to 0, so the 99 set next cannot be mistaken for a saved
    // value.
    wallet.coins->SubstractCoins(12);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 0);
    wallet.coins->setCurrentCoins(99);
    EXPECT_EQ(wallet.counter->text, "99");
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), 0);
    EXPECT_EQ(payments, (std::vector<int32_t>{7, 5, -12})) << "each saved change is told, the setter is not";
}

TEST(CurrencyManager, TheBalanceNeverWrapsOrGoesNegative) {
    // A zero in `add` or `subtract` means that the step is skipped, so a case can test loading
    // alone.
    struct Case {
        const char* name;
        int32_t stored;
        int32_t add;
        int32_t subtract;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The change told is what was really applied, not what was asked. Overspent: 10 - 11 stops at
    // 0 and tells -10. Overflow: kMax - 1 + 5 stops at kMax and tells 1. Subtracting the lowest
    // int from 3 would add 2147483648, so it stops at kMax too.
    for (const Case& c : {Case{"negative stored", -40, 0, 0, 0}, Case{"overspent", 10, 0, 11, 0},
                          Case{"overflow", kMax - 1, 5, 0, kMax}, Case{"negative add", 3, -9, 0, 0},
                          Case{"subtract the lowest int", 3, 0, std::numeric_limits<int32_t>::min(), kMax}}) {
        TestWorld world;
        // Marks the first grant as done, so the balance comes from the stored number alone.
        PlayerPrefs::SetInt(CurrencyManager::INITIAL_CURRENCY_ADDED, 1);
        PlayerPrefs::SetInt(CurrencyManager::COINS, c.stored);
        Wallet wallet = MakeWallet(0);
        // Read after waking, so a stored -40 already counts as 0 here. The sums are 64-bit to keep
        // the check itself from wrapping.
        const int64_t before = wallet.coins->currentCoins();
        int64_t told = 0;
        engine::Connection listening = wallet.coins->OnCoinsPaid.AddListener([&](int32_t paid) { told += paid; });
        if (c.add) wallet.coins->AddCoins(c.add);
        if (c.subtract) wallet.coins->SubstractCoins(c.subtract);
        EXPECT_EQ(wallet.coins->currentCoins(), c.expected) << c.name;
        EXPECT_EQ(before + told, c.expected) << c.name << ": the change told is the change made";
        EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::COINS), c.expected) << c.name;
        // The word follows the stored value, not the case's name: "negative add" starts from 3, so
        // it must log "out of range".
        EXPECT_TRUE(engine::Log::Contains(c.stored < 0 ? "negative" : "out of range")) << c.name;
    }
}

TEST(CurrencyManager, ABurstOfArrivalsGivesOnePopAtATime) {
    TestWorld world;
    Wallet wallet = MakeWallet(0);
    world.Advance(0.5f);  // the start-up pop is over
    ASSERT_FALSE(wallet.coins->CounterPopping());
    // The coins come 0.03 s apart, faster than a pop ends. A pop that started from the scale
    // already reached would climb past 1.15, the peak of a single one.
    for (int i = 1; i <= 10; ++i) {
        wallet.coins->AddCoins(1);
        EXPECT_EQ(wallet.counter->text, std::to_string(i));
        world.Advance(0.03f);
        EXPECT_LE(wallet.counter->transform().localScale().x, 1.15f + 1e-4f) << "pops stacked at coin " << i;
    }
    world.Advance(0.5f);
    EXPECT_FALSE(wallet.coins->CounterPopping());
    EXPECT_NEAR(wallet.counter->transform().localScale().x, 1.0f, 1e-4f);
}

// What a damaged or hand-edited prefs.json may hold for the balance. Whatever it is, the game says so in
// the log, the balance is a count the player can hold, and the next coin is paid on top of it and saved.
TEST(CurrencyManager, ABadStoredBalanceIsLoggedAndReadAsASoundCount) {
    // `logged` is a piece of the expected message; when it is empty the log is not checked.
    struct Case {
        const char* name;
        const char* file;  // prefs.json as found at start
        int32_t expected;
        const char* logged;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Each file marks the initial grant as done, so the 50 given to MakeWallet must not appear:
    // "fine" stays 75 and does not become 125.
    const Case cases[] = {
        {"negative", R"({"ints": {"Coins": -250, "InitialCurrencyAdded": 1}})", 0, "negative"},
        {"huge", R"({"ints": {"Coins": 99999999999999, "InitialCurrencyAdded": 1}})", kMax, "Coins"},
        {"text", R"({"ints": {"Coins": "lots", "InitialCurrencyAdded": 1}})", 0, "Coins"},
        {"fraction", R"({"ints": {"Coins": 12.5, "InitialCurrencyAdded": 1}})", 12,
         "Coins"},  // whole part kept
        {"stored as text", R"({"ints": {"InitialCurrencyAdded": 1}, "strings": {"Coins": "300"}})", 300,
         "read as 300"},
        {"stored as a float", R"({"ints": {"InitialCurrencyAdded": 1}, "floats": {"Coins": 40.5}})", 40,
         "read as 40"},
        {"text that is no number", R"({"ints": {"InitialCurrencyAdded": 1}, "strings": {"Coins": "lots"}})",
         0, "kept as \"CoinsAsFound\""},
        {"fine", R"({"ints": {"Coins": 75, "InitialCurrencyAdded": 1}})", 75, ""},
    };
    for (const Case& c : cases) {
        TestWorld world;
        const std::filesystem::path file = world.dataDir() / "prefs.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Open reads it.
        std::ofstream(file) << c.file;
        // Cleared before Open, because a bad value may be reported while the file is read as well
        // as when the manager wakes.
        engine::Log::Clear();
        PlayerPrefs::Open(file);
        Wallet wallet = MakeWallet(50);
        const int32_t loaded = wallet.coins->currentCoins();
        EXPECT_EQ(loaded, c.expected) << c.name;
        if (*c.logged) EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.name << "\n" << LogText();
        wallet.coins->AddCoins(1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // With exceptions off, a broken file parses to a discarded value, which the is_object
        // check below turns into a plain failure.
        const nlohmann::json saved = nlohmann::json::parse(std::ifstream(file), nullptr, false);
        ASSERT_TRUE(saved.is_object()) << c.name;
        // Widened before adding, since the "huge" case loads kMax and one more would overflow an
        // int32_t. There the extra coin changes nothing and kMax is saved again.
        const int64_t expectedSaved = std::min<int64_t>(static_cast<int64_t>(loaded) + 1, kMax);
        // The default of -1 tells a missing key from a balance of 0.
        EXPECT_EQ(saved["ints"].value("Coins", int64_t{-1}), expectedSaved) << c.name;
        EXPECT_EQ(wallet.counter->text, std::to_string(expectedSaved)) << c.name;
        if (std::string(c.name) == "text that is no number")
            EXPECT_EQ(saved["strings"].value("CoinsAsFound", ""), "lots") << "the original is kept aside";
    }
}

}  // namespace
