/*
 * Runs the autoplay bot through a level inside the shop fixture and checks what it buys or accepts
 * on the way. Play steps the world and ticks the bot in turn until the bot finishes, reports an
 * error or runs out of frames, then hands back the bot's report lines. The tests prepare coins,
 * lock flags or the ad mode before they load the level and call Play. They then look at the single
 * report line, the stored lock flags and the recorded events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "game/rewards/ShopFixture.h"

namespace {

class ShopBotTest : public ShopTest {
protected:
    // The bot plays the loaded level to its line; with `bossDies`, the boss falls once the creature is in.
    std::vector<std::string> Play(bool bossDies = false, float seconds = 120) {
        // Declared before the bot, whose callback holds it by reference.
        std::vector<std::string> lines;
        AutoplayBot bot({.levels = 1}, [&](const std::string& line) { lines.push_back(line); });
        // The default 120 seconds allow at most 7200 steps, so a stuck bot cannot hang the test.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !bot.finished() && bot.error().empty();
             ++frame) {
            test.Step();
            bot.Tick();
            if (bossDies && game::DrawManager::get() &&
                game::DrawManager::get()->CurrentPhase() == game::GamePhase::PLAYING) {
                game::GameManager::get()->TriggerBossLoot();
                // Cleared after the first trigger, so the loot is set off once per call.
                bossDies = false;
            }
        }
        EXPECT_EQ(bot.error(), "");
        return lines;
    }
};

// Green costs 100, yellow 150.
TEST_F(ShopBotTest, TheBotBuysTheCheapestColourItCanAffordThroughItsButton) {
    // One coin short of yellow, so of the two only green is affordable: 149 - 100 leaves 49.
    SetCoins(149);
    LoadLevel(1);
    const std::vector<std::string> lines = Play();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(" | unlocked Color_Green"));
    EXPECT_EQ(Locked("Color_Green"), 0);
    EXPECT_EQ(Locked("Color_Yellow"), 1);
    EXPECT_EQ(Events("ItemUnlocked:Color_Green"), 1);
    EXPECT_GE(Coins(), 49) << "paid 100 once (the level's coins may come on top)";
    EXPECT_TRUE(engine::Log::Contains("Autoplay: buying Color_Green for 100 of 149 coins"));
}

TEST_F(ShopBotTest, WithoutEnoughCoinsTheBotBuysNothing) {
    SetCoins(99);
    LoadLevel(1);
    const std::vector<std::string> lines = Play();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::Not(::testing::HasSubstr("unlocked")));
    EXPECT_EQ(Events("ItemUnlocked:Color_Green"), 0);
}

// The iron giant (level 12) leaves the axe.
TEST_F(ShopBotTest, TheBotTakesTheBossLootForAVideoOrDeclinesItWithoutVideos) {
    LoadLevel(12);
    std::vector<std::string> lines = Play(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr(" | boss loot taken | unlocked Weapon_Axe"));
    EXPECT_EQ(Locked("Weapon_Axe"), 0);

    // The first run unlocked the axe; it is locked again so that the second run can offer it.
    engine::PlayerPrefs::SetInt(std::string(game::ShopButton::IS_ITEM_LOCKED) + "Weapon_Axe", 1);
    game::SimulatedAdNetwork::SetMode(game::SimulatedAdNetwork::Mode::None);
    // The iron giant again: the template counters as on a first visit.
    engine::PlayerPrefs::SetInt(game::GameManager::CURRENT_LEVEL, 11);
    engine::PlayerPrefs::SetInt(game::GameManager::REAL_LEVEL, 11);
    LoadLevel(12);
    lines = Play(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr(" | boss loot declined"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(game::ShopButton::PASSED_ITEM) + "Weapon_Axe"), "Yes");
}

}  // namespace
