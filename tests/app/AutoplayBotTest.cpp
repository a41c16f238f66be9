#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "game/level/LevelCycleFixture.h"
#include "services/BrannockSDK/Analytics.h"

namespace {

// Steps the game frame by frame for at most `seconds`, the bot looking on after each frame.
void PlayFor(TestWorld& test, AutoplayBot& bot, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !bot.finished() && bot.error().empty();
         ++frame) {
        test.Step();
        bot.Tick();
    }
}

}  // namespace

TEST_F(LevelCycleTest, AutoplayPlaysEachLevelForItsRunAndReportsItsLine) {
    SetUpLevels(3);
    std::vector<std::string> lines;
    AutoplayBot bot({.secondsToFinish = 3, .secondsOnResults = 1, .levels = 4},
                    [&](const std::string& line) { lines.push_back(line); });
    LoadGame();
    PlayFor(test, bot, 60);
    EXPECT_THAT(lines, ::testing::ElementsAre("level 1 | template 0 | Level_001_r0 | won",
                                              "level 2 | template 1 | Level_002_r1 | won",
                                              "level 3 | template 2 | Level_003_r2 | won",
                                              "level 4 | template 1 | Level_004_r1 | won"));
    // A reloaded scene is a new level even if its game manager reuses the old one's memory.
    for (const auto& event : game::BrannockSDK::Analytics::events()) {
        if (event.name.starts_with("TotalLevelTime:")) {
            EXPECT_GE(event.value, 3.9) << event.name;
        }
    }
}

TEST_F(LevelCycleTest, AutoplayWithoutLevelTemplatesStopsWithAClearError) {
    SetUpLevels(0);
    AutoplayBot bot({.levels = 2}, [](const std::string&) {});
    LoadGame();
    PlayFor(test, bot, 10);
    EXPECT_FALSE(bot.finished());
    EXPECT_THAT(bot.error(), ::testing::HasSubstr("no level templates"));
}
