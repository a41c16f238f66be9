#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/level/LevelView.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/MoneyBlock.h"
#include "game/rewards/QuenbyCoin.h"
#include "game/screens/FeedbackManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The real game scene with a creature drawn and sent; coins are brought to it where a test needs a touch.
class GameSceneCoins : public DrawScreenTest {
protected:
    void SetUp() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
        DrawScreenTest::SetUp();
    }
    void TearDown() override {
        ServicesManager::ResetStatics();
        SimulatedAdNetwork::Reset();
    }
    void PlayLevel(int level) {
        LoadLevel(level);
        ServicesManager::Initialize();
        StartAndDrawCreature();
        DrawManager::currentDrawMode = DrawMode::FREE;
        Tap("Rig Button");
        test.Advance(1.5f);  // the landing jump
        ASSERT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    }
    StickmanDefender& creature() { return *CharacterManager::get()->CreatureInPlay(); }
    static int32_t Balance() { return CurrencyManager::get()->currentCoins(); }
    static int32_t Stored() { return PlayerPrefs::GetInt(CurrencyManager::COINS, -1); }
    std::vector<QuenbyCoin*> LevelCoins() {
        return GameManager::get()->LevelInPlay()->gameObject().GetComponentsInChildren<QuenbyCoin>(true);
    }
    // Onto the creature's body, where all its limbs overlap it at once.
    void BringToCreature(QuenbyCoin& coin) {
        coin.transform().SetPosition(creature().transform().position());
    }
    static size_t LightPulses() {
        const auto& pulses = engine::Haptics::played();
        return static_cast<size_t>(
            std::count_if(pulses.begin(), pulses.end(),
                          [](const engine::HapticPulse& p) { return p.type == engine::HapticType::Light; }));
    }
};

TEST_F(GameSceneCoins, ACoinTouchedByTheWholeCreatureIsCollectedOnceAndPaysOneOnArrival) {
    PlayLevel(1);
    const int32_t before = Balance();
    EXPECT_EQ(before, 50) << "the first launch's coins";
    const std::vector<QuenbyCoin*> coins = LevelCoins();
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_NEAR(coins[0]->transform().position().y, 0, 1e-3f) << "placed coins drop onto the ground";
    engine::Ref<QuenbyCoin> coin = coins[0];
    // Taken before the touch, so that pulses from the drawing and landing do not count.
    const size_t pulses = LightPulses();
    BringToCreature(*coin);
    Frames(1);
    // The case that matters: several of the creature's colliders are inside the coin at once.
    const engine::Bounds trigger = coin->GetComponent<engine::BoxCollider>()->bounds();
    int touching = 0;
    for (const engine::Collider* part : creature().gameObject().GetComponentsInChildren<engine::Collider>())
        if (part->enabled() && part->bounds().Intersects(trigger)) ++touching;
    // With a single collider inside the coin, being paid once would prove nothing about repeated
    // touches.
    ASSERT_GE(touching, 2);
    Frames(2);
    ASSERT_TRUE(coin->collected());
    EXPECT_TRUE(engine::GameObject::Find("Coin Pickup(Clone)"));
    // One from the rate-limited vibration and one at once, whatever number of limbs touched it.
    EXPECT_EQ(LightPulses() - pulses, 2u);
    EXPECT_EQ(Balance(), before) << "paid on arrival, not on the touch";
    EXPECT_FALSE(coins[1]->collected());

    // Long enough for the flight to the counter to end; the coin's object is inactive by then and
    // the balance has moved by one.
    test.Advance(3.0f);
    EXPECT_FALSE(coin->gameObject().activeInHierarchy());
    EXPECT_EQ(Balance(), before + 1);
    EXPECT_EQ(Stored(), before + 1);
    EXPECT_EQ(CurrencyManager::get()->currencyText->text, std::to_string(before + 1));
    // Still touching nothing more: the coin is gone and pays no more.
    coin->gameObject().SetActive(true);
    coin->gameObject().SetActive(false);
    test.Advance(0.5f);
    EXPECT_EQ(Balance(), before + 1);
}

// The level reloads (a restart) while a coin flies: the player saw it collected, so it is paid, once.
TEST_F(GameSceneCoins, ACoinInFlightWhenTheLevelReloadsIsPaidOnce) {
    PlayLevel(1);
    const int32_t before = Balance();
    QuenbyCoin& coin = *LevelCoins()[0];
    BringToCreature(coin);
    Frames(3);
    // Both conditions set up the case: the coin is already collected but not yet paid when the
    // restart comes.
    ASSERT_TRUE(coin.collected());
    ASSERT_EQ(Balance(), before);
    GameManager::get()->RestartGame();
    Frames(3);
    // The objects are looked up again through the managers from here on, since the reference to
    // the coin belongs to the level before the restart.
    EXPECT_EQ(Stored(), before + 1);
    EXPECT_EQ(Balance(), before + 1) << "the new scene's counter reads the paid coin";
    EXPECT_EQ(LevelCoins().size(), 3u) << "a normal level's coins come back on a retry";
    // Two more seconds would reveal a second payment from a flight that went on after the reload.
    test.Advance(2.0f);
    EXPECT_EQ(Stored(), before + 1);
}

TEST_F(GameSceneCoins, AMoneyBlockReleasesCoinsThatReachTheBalance) {
    PlayLevel(7);  // the gold vault: blocks of coins
    const int32_t before = Balance();
    std::vector<MoneyBlock*> blocks =
        GameManager::get()->LevelInPlay()->gameObject().GetComponentsInChildren<MoneyBlock>();
    ASSERT_FALSE(blocks.empty());
    blocks[0]->apparitionProbability = 1;
    blocks[0]->SpawnMoney();
    Frames(2);
    EXPECT_FALSE(blocks[0]->gameObject().activeSelf());
    std::vector<engine::Ref<QuenbyCoin>> released;
    for (QuenbyCoin* coin : engine::FindObjectsOfType<QuenbyCoin>())
        if (!coin->gameObject().GetComponentInParent<LevelView>()) released.emplace_back(coin);
    ASSERT_EQ(released.size(), 3u) << "the bundle of three";
    test.Advance(0.4f);
    for (auto& coin : released) EXPECT_NEAR(coin->transform().position().y, 0, 1e-3f);
    for (auto& coin : released) {
        BringToCreature(*coin);
        Frames(2);
    }
    test.Advance(3.0f);
    for (auto& coin : released) EXPECT_TRUE(coin->paid());
    EXPECT_EQ(Balance(), before + 3);
    EXPECT_EQ(Stored(), before + 3);
}

// A bonus level lost after collecting coins: the retry has none, and what was collected stays paid.
TEST_F(GameSceneCoins, ABonusLevelKeepsItsCoinsForTheFirstAttemptOnly) {
    PlayLevel(4);  // the coin rush, a bonus level
    ASSERT_EQ(GameManager::get()->LevelInPlay()->kind, LevelKind::BONUS);
    EXPECT_EQ(PlayerPrefs::GetInt("BonusLevelPlayed"), 4);
    const size_t placed = LevelCoins().size();
    ASSERT_GT(placed, 10u);
    const int32_t before = Balance();
    BringToCreature(*LevelCoins()[0]);
    Frames(2);
    test.Advance(3.0f);
    ASSERT_EQ(Balance(), before + 1);

    GameManager::get()->EndGame(false);
    test.Advance(1.0f);
    GameManager::get()->RestartGame();
    Frames(3);
    EXPECT_TRUE(LevelCoins().empty());
    EXPECT_EQ(Balance(), before + 1);
    EXPECT_EQ(Stored(), before + 1);
}

TEST_F(GameSceneCoins, TheCounterSitsTopRightTheMessagesWaitAndTheDevelopmentKeyPaysAHundred) {
    const bool development = engine::Application::isDevelopmentBuild();
    engine::Application::SetDevelopmentBuild(true);
    LoadLevel(1);
    engine::Application::SetDevelopmentBuild(development);
    engine::RectTransform* counter = Widget("Coin Counter");
    ASSERT_TRUE(counter);
    const engine::Rect rect = counter->screenRect();
    EXPECT_GT(rect.x, 1080 / 2);
    EXPECT_GT(rect.y, 1920 * 0.85f);
    // The floating messages are there for the scene's controls, hidden until asked for.
    FeedbackManager* feedback = engine::FindObjectOfType<FeedbackManager>();
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(feedback->cleanedMessage);
    EXPECT_FALSE(feedback->cleanedMessage->gameObject().activeSelf());
    feedback->ShowCleanedMessage();
    EXPECT_TRUE(feedback->cleanedMessage->gameObject().activeSelf());
    EXPECT_TRUE(feedback->ShowScoreMessage({0, 0, 8}, "+10"));

    const int32_t before = Balance();
    engine::Input::queue().TapKey(engine::KeyCode::C);
    Frames(3);
    EXPECT_EQ(Balance(), before + 100);
    EXPECT_EQ(Stored(), before + 100);
}

}  // namespace
}  // namespace game
