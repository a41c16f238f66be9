#include <gtest/gtest.h>

#include <string>

#include "content/ui/ChestRoom.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/CurrencyManager.h"
#include "game/screens/FxManager.h"
#include "game/level/ICoinsButton.h"
#include "support/TestWorld.h"

namespace game {
namespace {

class PayingButton : public ICoinsButton {
public:
    // Keeps only a reference, so the transform must live longer than the button.
    explicit PayingButton(engine::Transform& from) : from_(from) {}
    engine::Transform& GetCoinPosition() override { return from_; }
    int32_t GetCurrency() override { return amount; }
    void DisableButton() override { ++disabled; }
    // 127 does not divide evenly by ten coins: each carries 12, and 7 are left over.
    int32_t amount = 127;
    int disabled = 0;

private:
    engine::Transform& from_;
};

// The effects manager's coin claim between a button at the bottom of the screen and the counter at its top.
class FxManagerClaim : public ::testing::Test {
protected:
    void SetUp() override {
        // The root object is made only to get at its scene, in which the canvas is then built.
        engine::GameObject& canvas = widgets::Canvas(*engine::GameObject::Create("Root")->scene(), "Canvas");
        engine::Image& icon =
            widgets::Image(canvas, "Coin Icon", "Coin", engine::Color::White(), {1, 1}, {-60, -60}, {80, 80});
        coins = canvas.AddComponent<CurrencyManager>();
        coins->currencyImage = &icon;
        coins->currencyText =
            &widgets::Label(canvas, "Coins", "", 50, engine::Color::White(), {1, 1}, {-120, -60}, {200, 80});
        fx = engine::GameObject::Create("FxManager")->AddComponent<FxManager>();
        fx->coinPrefab = &ChestRoom::BuildClaimCoin(canvas);
        from = &widgets::Rect(canvas, "Button", {0.5f, 0}, {0, 200}, {200, 100}).transform();
        // One step lets the new components start before a test makes a claim.
        test.Step();
    }
    // The label is created empty and stoi throws on empty text, so this works only once the
    // currency manager has written a number.
    int Shown() const { return std::stoi(coins->currencyText->text); }
    // The time until the last coin has been scattered.
    float ScatterSeconds() const { return fx->initialDelay + fx->totalCoins * fx->delayIncrement; }

    TestWorld test;
    CurrencyManager* coins = nullptr;
    FxManager* fx = nullptr;
    engine::Transform* from = nullptr;
};

// The claim is paid, and saved, as it starts; the coins bring the counter up to it as they land.
TEST_F(FxManagerClaim, TenCoinsCarryEqualSharesTheRemainderIsShownAtOnceAndTheEndFollows) {
    PayingButton button(*from);
    int ended = 0;
    fx->ClaimCoins(
        button, [&] { ++ended; }, coins, 120, 0.8f);
    EXPECT_EQ(coins->currentCoins(), 127);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CurrencyManager::COINS), 127);
    // Balance and counter differ on purpose here: the money is already safe in the store while the
    // counter still shows 0.
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(fx->spawningRadius, 120);
    EXPECT_FLOAT_EQ(fx->scaleMutliplier, 0.8f);
    EXPECT_EQ(button.disabled, 0) << "no coin button is disabled";
    test.Advance(ScatterSeconds() + 0.05f);
    // The remainder, 127 - 10 × 12 = 7, is on screen before any coin has landed. The landings then
    // add 120.
    EXPECT_EQ(Shown(), 7);
    EXPECT_EQ(from->childCount(), 10);
    test.Advance(0.7f);  // every flight has landed
    EXPECT_EQ(Shown(), 127);
    EXPECT_EQ(ended, 0);
    test.Advance(1.0f);
    EXPECT_EQ(ended, 1);
    test.Advance(0.5f);
    EXPECT_EQ(from->childCount(), 0) << "the coins shrank away";
    // A claim with no radius keeps the last one.
    fx->ClaimCoins(button, nullptr, coins, 0, 1);
    EXPECT_EQ(fx->spawningRadius, 120);
}

TEST_F(FxManagerClaim, AnAmountSmallerThanTheCoinsArrivesWhole) {
    PayingButton button(*from);
    // Fewer than ten: each share is 6 / 10 = 0 in whole numbers, so the remainder is the full 6
    // and the landings add nothing.
    button.amount = 6;
    fx->ClaimCoins(button, nullptr, coins, 0, 1);
    test.Advance(ScatterSeconds() + 0.05f);
    EXPECT_EQ(Shown(), 6);
    test.Advance(2.0f);
    EXPECT_EQ(Shown(), 6);
    EXPECT_EQ(coins->currentCoins(), 6);
}

}  // namespace
}  // namespace game
