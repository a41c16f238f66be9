#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "framework/DbManager.h"
#include "framework/UserSettings.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/ShopButton.h"
#include "game/rewards/ShopFixture.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/UIManager.h"
#include "support/LayoutAudit.h"

namespace game {
namespace {

using engine::PlayerPrefs;

struct ScreenSize {
    int width, height;
};
const ScreenSize kSizes[] = {{540, 960}, {1080, 1920}, {720, 1280}, {1280, 720}, {1080, 2400}};

// Every screen a player meets, opened through the real game scene as play reaches it, laid out at each
// window size and audited with the fonts the window draws with.
class ScreenLayout : public ShopTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        DbManager::get()->userSettings()->SetLanguage(GetParam());
    }
    static const engine::Font& font() {
        static const engine::Font shared;
        return shared;
    }
    // `shown`: widgets that make the screen what it is, which must be in play (not behind a cover).
    void Audit(const std::string& screen, const std::vector<std::string>& shown) {
        for (const ScreenSize size : kSizes) {
            SCOPED_TRACE(screen + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            test.world().SetScreenSize(size.width, size.height);
            Frames(2);
            const LayoutAudit audit = AuditLayout(font());
            for (const std::string& name : shown) EXPECT_TRUE(audit.Shows(name)) << name << " is not in play";
            for (const std::string& fault : audit.faults) ADD_FAILURE() << fault;
        }
        test.world().SetScreenSize(1080, 1920);
        Frames(2);
    }
    UIManager& screens() { return *UIManager::get(); }
    GameManager& manager() { return *GameManager::get(); }

    void DrawCreature() {
        Tap("Tap To Start");
        Stroke(0.5f, 0.64f, 0.5f, 0.42f);
        Stroke(0.46f, 0.78f, 0.54f, 0.78f);
        Stroke(0.54f, 0.6f, 0.78f, 0.56f);
        Stroke(0.46f, 0.6f, 0.22f, 0.56f);
        Stroke(0.52f, 0.41f, 0.62f, 0.2f);
        Stroke(0.48f, 0.41f, 0.38f, 0.2f);
        Frames(2);
    }
    void Fight() {
        DrawCreature();
        Tap("Rig Button");
        test.Advance(1.0f);
        // Levels that hand out a weapon ask for one first.
        if (Widget("Fight Button")) Tap("Fight Button");
        test.Advance(3.0f);
    }
};

// One- and two-digit level titles beside the key slots.
TEST_P(ScreenLayout, TheDrawScreen) {
    PlayerPrefs::SetInt("KeysAlreadyShown", 1);
    PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, 2);
    for (int level : {1, 10, 23}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        test.Advance(0.5f);
        Audit("tap to draw", {"LevelCaption", "Hand", "Key Slot 3"});
        DrawCreature();
        test.Advance(0.5f);
        Audit("the draw panel", {"Instructions", "Rig Button", "Colors Palette"});
    }
}

TEST_P(ScreenLayout, NewItemBadgesOnTheShopsPalettes) {
    // Every colour and weapon unlocked elsewhere since the last visit: each button shows its badge.
    for (const char* item :
         {"Color_Green", "Color_Pink", "Color_Navy", "Weapon_Bow", "Weapon_Sword", "Weapon_Bazooka"}) {
        PlayerPrefs::SetInt(std::string(ShopButton::IS_ITEM_LOCKED) + item, 0);
        PlayerPrefs::SetInt(std::string(ShopButton::RECENTLY_UNLOCKED) + item, 1);
    }
    LoadLevel(5);
    DrawManager::currentDrawMode = DrawMode::FREE;
    DrawCreature();
    test.Advance(0.5f);
    Audit("the colour column with badges", {"Color Badge(Clone)", "Rig Button"});
    Tap("Rig Button");
    test.Advance(1.5f);
    Audit("the weapon screen with badges", {"Weapon Badge(Clone)", "Premade Weapons", "Fight Button"});
}

// A plain fight and a boss's, with its banner.
TEST_P(ScreenLayout, TheFightHudPauseAndSettings) {
    for (int level : {3, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Fight();
        Audit("the fight", {"Pause Button", "Joystick Container"});
        Tap("Pause Button");
        Audit("pause", {"Paused Title", "Resume Button", "HUD Restart Button"});
        Tap("Settings Button");
        test.Advance(0.5f);
        Audit("settings over pause", {"Settings Title", "Language Name", "Close Settings"});
        Tap("Close Settings");
        Tap("Resume Button");
    }
}

TEST_P(ScreenLayout, SettingsOverTheDrawScreen) {
    LoadLevel(1);
    Tap("Tap To Start");
    Tap("Settings Button");
    test.Advance(0.5f);
    Audit("settings", {"Settings Title", "Language Name", "Close Settings"});
}

TEST_P(ScreenLayout, SaveMe) {
    LoadLevel(3);
    Fight();
    screens().ShowSaveMePopup();
    test.Advance(0.5f);
    Audit("save me", {"Countdown", "ViewVideo", "NoThanks"});
}

TEST_P(ScreenLayout, ResultPanels) {
    struct Case {
        const char* name;
        int level;
        bool win, unlockBar;
        int completion;  // percent of the unlock bar before the win
        std::vector<std::string> shown;
    };
    // Level 12 has the ad banner under the panels.
    const Case cases[] = {
        {"the win panel", 3, true, false, 0, {"Star Middle", "Reward Multiplier Button", "Reward Button"}},
        {"the loss panel", 3, false, false, 0, {"Lost Skull", "Retry Button", "Lose Restart Button"}},
        {"the win panel with the banner",
         12,
         true,
         false,
         0,
         {"Star Middle", "Reward Button", "BannerStrip"}},
        {"the win panel with the unlock bar and the banner",
         12,
         true,
         true,
         0,
         {"Star Middle", "Progress Panel", "Reward Button", "BannerStrip"}},
        {"the get-it-or-lose-it offer", 12, true, true, 68, {"Keep Or Loose Panel", "Get It Button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(KeepOrLooseController::CURRENT_COMPLETION, c.completion);
        LoadLevel(c.level);
        manager().currentLevel->isKeepLoseLevel = c.unlockBar;
        Fight();
        manager().EndGame(c.win);
        test.Advance(6.0f);  // the backdrop, the panel, the bar's fill and every delayed button
        Audit(c.name, c.shown);
    }
}

TEST_P(ScreenLayout, TheChestRoom) {
    LoadLevel(4);
    PlayerPrefs::SetInt(KeyPanelController::CURRENT_KEYS, 3);
    manager().chestSystem->OpenPanel([] {});
    test.Advance(1.0f);
    Audit("the chest room", {"Best Prize", "Chest", "Key 3"});
    for (int chest : {1, 5, 9}) {
        Tap(("Chest " + std::to_string(chest)).c_str());
        test.Advance(0.6f);
    }
    test.Advance(2.0f);
    Audit("the chest room, keys spent", {"More Keys Button", "No Thanks Button"});
}

TEST_P(ScreenLayout, TheBossLoot) {
    LoadLevel(12);
    manager().TriggerBossLoot();
    test.Advance(1.5f);
    Audit("the boss loot", {"Claim Loot Button", "Leave Loot Button"});
}

TEST_P(ScreenLayout, TheRatePromptAndTheFeedbackForm) {
    PlayerPrefs::SetString(RatePrompt::ANSWER, "");
    LoadLevel(RatePrompt::kDefaultMinLevel);
    test.Advance(0.5f);
    ASSERT_TRUE(engine::GameObject::Find("Rate Prompt"));
    Audit("the rate prompt", {"Rate Now Button", "Feedback Button"});
    Tap("Feedback Button");
    test.Advance(0.5f);
    Audit("the feedback form", {"Feedback Box", "Feedback Send Button"});
}

// Every language of the texts table: the longest words decide whether a label fits.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayout,
                         ::testing::Values("es", "en", "zhs", "fr", "de", "ja", "pt", "ru", "it", "cat",
                                           "zhh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
