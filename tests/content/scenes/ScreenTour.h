/*
 * Brings the game to one screen after another so that a derived fixture can inspect each in At. A
 * tour loads a level, plays on with taps, strokes and elapsed time or calls a manager directly,
 * and calls At once the screen has had time to settle. What it needs beforehand goes into
 * PlayerPrefs or the loaded level's fields, and the order counts: level fields can be set only
 * after LoadLevel, and before the step that reads them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/KeyPanelController.h"
#include "game/rewards/ShopButton.h"
#include "game/rewards/ShopFixture.h"
#include "game/screens/RatePrompt.h"
#include "game/screens/UIManager.h"

// Every screen a player meets, opened through the real game scene as play reaches it. At each screen the
// tour calls `At` with its name and the widgets that make it what it is.
class ScreenTour : public ShopTest {
protected:
    // Runs in the middle of a tour. An override may advance frames or change settings, but it must
    // leave the screen open and usable, because many tours go on to tap its buttons. A failed
    // ASSERT inside it ends only that call, and the tour carries on.
    virtual void At(const std::string& screen, const std::vector<std::string>& shown) = 0;

    game::UIManager& screens() { return *game::UIManager::get(); }
    game::GameManager& manager() { return *game::GameManager::get(); }

    // Needs a freshly loaded level with "Tap To Start" on show. The limbs mirror each other about
    // x = 0.5: one arm runs from 0.54 to 0.78, the other from 0.46 to 0.22.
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
        // The wait comes before the lookup, because a weapon screen that is not up yet would be
        // taken for a level without one.
        test.Advance(1.0f);
        // Levels that hand out a weapon ask for one first.
        if (Widget("Fight Button")) Tap("Fight Button");
        test.Advance(3.0f);
    }

    // One- and two-digit level titles beside the key slots.
    void TourTheDrawScreen() {
        // Saved before the loop, so each of the three loads starts with two keys in hand.
        engine::PlayerPrefs::SetInt("KeysAlreadyShown", 1);
        engine::PlayerPrefs::SetInt(game::KeyPanelController::CURRENT_KEYS, 2);
        for (int level : {1, 10, 23}) {
            SCOPED_TRACE("level " + std::to_string(level));
            LoadLevel(level);
            test.Advance(0.5f);
            At("tap to draw", {"LevelCaption", "Hand", "Key Slot 3"});
            DrawCreature();
            test.Advance(0.5f);
            At("the draw panel", {"Instructions", "Rig Button", "Colors Palette"});
        }
    }

    void TourNewItemBadgesOnTheShopsPalettes() {
        // Every colour and weapon unlocked elsewhere since the last visit: each button shows its badge.
        for (const char* item :
             {"Color_Green", "Color_Pink", "Color_Navy", "Weapon_Bow", "Weapon_Sword", "Weapon_Bazooka"}) {
            // Each preference key is a prefix with the item's name appended, so every item gets
            // two entries: no longer locked, and recently unlocked. They are written before
            // LoadLevel so that the palettes find them.
            engine::PlayerPrefs::SetInt(std::string(game::ShopButton::IS_ITEM_LOCKED) + item, 0);
            engine::PlayerPrefs::SetInt(std::string(game::ShopButton::RECENTLY_UNLOCKED) + item, 1);
        }
        LoadLevel(5);
        game::DrawManager::currentDrawMode = game::DrawMode::FREE;
        DrawCreature();
        test.Advance(0.5f);
        At("the colour column with badges", {"Color Badge(Clone)", "Rig Button"});
        // Tapped here instead of calling Fight, which would press "Fight Button" and leave the
        // weapon screen before At could see it.
        Tap("Rig Button");
        test.Advance(1.5f);
        At("the weapon screen with badges", {"Weapon Badge(Clone)", "Premade Weapons", "Fight Button"});
    }

    // A plain fight and a boss's, with its banner.
    void TourTheFightHudPauseAndSettings() {
        for (int level : {3, 12}) {
            SCOPED_TRACE("level " + std::to_string(level));
            LoadLevel(level);
            Fight();
            At("the fight", {"Pause Button", "Joystick Container"});
            Tap("Pause Button");
            At("pause", {"Paused Title", "Resume Button", "HUD Restart Button"});
            Tap("Settings Button");
            test.Advance(0.5f);
            At("settings over pause", {"Settings Title", "Language Name", "Close Settings"});
            // Closed in the reverse order of opening, settings first and then pause, so the next
            // round does not load its level with the game still paused.
            Tap("Close Settings");
            Tap("Resume Button");
        }
    }

    void TourSettingsOverTheDrawScreen() {
        LoadLevel(1);
        Tap("Tap To Start");
        Tap("Settings Button");
        test.Advance(0.5f);
        At("settings", {"Settings Title", "Language Name", "Close Settings"});
    }

    void TourSaveMe() {
        LoadLevel(3);
        Fight();
        // Opened by a direct call, so reaching this screen does not depend on the creature dying.
        screens().ShowSaveMePopup();
        test.Advance(0.5f);
        At("save me", {"Countdown", "ViewVideo", "NoThanks"});
    }

    void TourResultPanels() {
        struct Case {
            const char* name;
            int level;
            bool win, unlockBar;
            int completion;  // percent of the unlock bar before the win
            std::vector<std::string> shown;
        };
        // Level 12 has the ad banner under the panels.
        const Case cases[] = {
            {"the win panel",
             3,
             true,
             false,
             0,
             {"Star Middle", "Reward Multiplier Button", "Reward Button"}},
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
            // Written for every case, zero included, so progress from an earlier win cannot carry
            // over. The start value picks the screen: on level 12 with the unlock bar, 0 ends at
            // the progress panel, while 68 ends at the get-it-or-lose-it offer.
            engine::PlayerPrefs::SetInt(game::KeepOrLooseController::CURRENT_COMPLETION, c.completion);
            LoadLevel(c.level);
            // currentLevel belongs to the load just made, so the flag goes in after LoadLevel, and
            // before EndGame brings up the results.
            manager().currentLevel->isKeepLoseLevel = c.unlockBar;
            Fight();
            manager().EndGame(c.win);
            test.Advance(6.0f);  // the backdrop, the panel, the bar's fill and every delayed button
            At(c.name, c.shown);
        }
    }

    // A special level's creature sold to the clients' bids instead of the reward.
    void TourTheSellOffer() {
        LoadLevel(3);
        // Overrides the kind on the loaded level, so the tour does not depend on which level
        // numbers are special.
        manager().currentLevel->kind = game::LevelKind::SPECIAL;
        Fight();
        manager().EndGame(true);
        test.Advance(6.0f);
        At("the win panel of a special level", {"Sell Button", "Reward Button"});
        Tap("Sell Button");
        test.Advance(0.5f);
        At("the clients' bids", {"Client Avatar", "Accept Offer Button", "Next Offer Button"});
    }

    void TourTheChestRoom() {
        LoadLevel(4);
        engine::PlayerPrefs::SetInt(game::KeyPanelController::CURRENT_KEYS, 3);
        manager().chestSystem->OpenPanel([] {});
        test.Advance(1.0f);
        At("the chest room", {"Best Prize", "Chest", "Key 3"});
        // Three chests for the three keys set above: the third tap spends the last key, which is
        // what brings up the offer of more keys.
        for (int chest : {1, 5, 9}) {
            Tap(("Chest " + std::to_string(chest)).c_str());
            test.Advance(0.6f);
        }
        test.Advance(2.0f);
        At("the chest room, keys spent", {"More Keys Button", "No Thanks Button"});
    }

    void TourTheBossLoot() {
        LoadLevel(12);
        manager().TriggerBossLoot();
        test.Advance(1.5f);
        At("the boss loot", {"Claim Loot Button", "Leave Loot Button"});
    }

    void TourTheRatePromptAndTheFeedbackForm() {
        engine::PlayerPrefs::SetString(game::RatePrompt::ANSWER, "");
        LoadLevel(game::RatePrompt::kDefaultMinLevel);
        test.Advance(0.5f);
        // Leaves the tour at once if the prompt did not open, so the taps below are not tried on
        // widgets that are not there.
        ASSERT_TRUE(engine::GameObject::Find("Rate Prompt"));
        At("the rate prompt", {"Rate Now Button", "Feedback Button"});
        Tap("Feedback Button");
        test.Advance(0.5f);
        At("the feedback form", {"Feedback Box", "Feedback Send Button"});
    }
};
