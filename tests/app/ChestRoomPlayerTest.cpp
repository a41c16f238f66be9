/*
 * Plays the chest room of the real game scene under each ad mode and checks the chests opened, the
 * videos shown and the bot's summary. PlayRoom sets up the world, the prizes and the keys, steps
 * the game and the bot together until the panel reports closed, and returns the numbers. The
 * services and the ad network are static, so a run resets them before it starts and after it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChestRoomPlayer.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/DbManager.h"
#include "game/level/GameManager.h"
#include "game/rewards/ChestPrizes.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/KeyPanelController.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"
#include "support/TestWorld.h"

namespace {

using game::SimulatedAdNetwork;

struct Played {
    int chestsOpened = 0;
    int videos = 0;
    int closed = 0;
    std::string summary;
};

// The bot's hand in the real scene's chest room, opened with three keys, under an ad mode.
Played PlayRoom(SimulatedAdNetwork::Mode mode) {
    game::ServicesManager::ResetStatics();
    SimulatedAdNetwork::Reset();
    TestWorld test;
    game::RegisterScenes(test.world());
    EXPECT_TRUE(test.world().scenes().LoadSceneNow(game::GAME_SCENE));
    game::ServicesManager::Initialize();
    test.Step();
    // Reset puts the mode back to watch, so the mode has to be chosen after it.
    SimulatedAdNetwork::SetMode(mode);
    std::vector<game::Prize>& rows = game::DbManager::get()->prizes();
    rows.resize(1);
    rows[0].prizeContent = rows[0].prizeContentAfterLoop = "1, 2, 3, 4, 5, 6, 7, 8, 9";
    engine::PlayerPrefs::SetInt(game::ChestPrizes::CHEST_INDEX, 0);
    engine::PlayerPrefs::SetInt(game::KeyPanelController::CURRENT_KEYS, 3);
    Played played;
    game::GameManager::get()->chestSystem->OpenPanel([&played] { ++played.closed; });
    ChestRoomPlayer hand(7);
    // At most 3600 frames; a room that never closes leaves closed at 0, which the test reports.
    for (int frame = 0; frame < 60 * 60 && played.closed == 0; ++frame) {
        test.Step();
        hand.Tick();
    }
    played.chestsOpened = hand.chestsOpened();
    // Read before the Reset below, which clears the counts.
    played.videos = SimulatedAdNetwork::shown().rewarded;
    played.summary = hand.Summary();
    EXPECT_FALSE(hand.Tick()) << "the room is closed";
    game::ServicesManager::ResetStatics();
    SimulatedAdNetwork::Reset();
    return played;
}

TEST(ChestRoomPlayer, OpensChestsByTapsAndTakesOrLeavesTheKeyVideoByTheAdMode) {
    struct Case {
        SimulatedAdNetwork::Mode mode;
        int chests;
        int videos;
        std::string summary;
    };
    // Three keys open three chests. Each watched video brings three more, so 3 + 2 * 3 = 9; a
    // skipped one earns nothing.
    const std::vector<Case> cases = {
        {SimulatedAdNetwork::Mode::Watch, 9, 2, "chests opened 9 (2 key videos)"},
        {SimulatedAdNetwork::Mode::Skip, 3, 1, "chests opened 3 (1 key video)"},
        {SimulatedAdNetwork::Mode::None, 3, 0, "chests opened 3"},
    };
    for (const Case& c : cases) {
        const Played played = PlayRoom(c.mode);
        EXPECT_EQ(played.closed, 1) << c.summary;
        EXPECT_EQ(played.chestsOpened, c.chests) << c.summary;
        EXPECT_EQ(played.videos, c.videos) << c.summary;
        EXPECT_EQ(played.summary, c.summary);
    }
}

}  // namespace
