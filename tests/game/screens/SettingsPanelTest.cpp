/*
 * Drives the settings panel through real taps and checks that each control takes effect at once,
 * both in the saved user record and in the engine state it governs. The panel is reached from the
 * running level and from the pause panel. Labels are read back by widget name, so the tests also
 * cover what the player sees after a change of language or switch. Automatic quality selection is
 * tried by stepping the world at a chosen frame length.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Find.h"
#include "engine/platform/Haptics.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/screens/SettingsPanel.h"

namespace game {
namespace {

class SettingsPanelTest : public DrawScreenTest {
protected:
    UserSettings& record() { return *DbManager::get()->userSettings(); }
    // Needs a loaded level, since the result of the search is used without a check.
    SettingsPanel& panel() { return *engine::FindObjectOfType<SettingsPanel>(); }
    // Finds the label on the named object or below it. A missing object or label gives an empty
    // string, so a comparison with a real caption fails instead of crashing.
    std::string TextOf(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
};

TEST_F(SettingsPanelTest, TheGearOpensThePanelAndEachControlWritesTheRecordAtOnce) {
    LoadLevel();
    Tap("Tap To Start");
    ASSERT_FALSE(Widget("Settings Panel"));
    Tap("Settings Button");
    ASSERT_TRUE(Widget("Settings Panel"));
    EXPECT_EQ(TextOf("Music Switch"), "ON");

    Tap("Music Switch");
    EXPECT_TRUE(record().musicMuted());
    EXPECT_EQ(TextOf("Music Switch"), "OFF");
    Tap("Sound Switch");
    EXPECT_TRUE(record().fxMuted());
    Tap("Vibration Switch");
    EXPECT_FALSE(record().allowVibration());
    // Cleared first, so an empty record afterwards can only mean that this pulse was held back.
    engine::Haptics::ClearRecord();
    engine::Haptics::Play(engine::HapticType::Heavy);
    EXPECT_TRUE(engine::Haptics::played().empty()) << "no pulses while vibration is off";

    // A tap a quarter along the music bar sets a quarter volume.
    engine::RectTransform* bar = Widget("Music Volume");
    ASSERT_TRUE(bar);
    const engine::Rect rect = bar->screenRect();
    // The tap's x is the bar's left edge plus a quarter of its width: a bar from 100 that is 400
    // wide is tapped at 200. The tolerance below leaves room for rounding to pixels.
    Tap(engine::Vector2(rect.x + rect.width * 0.25f, rect.y + rect.height / 2));
    EXPECT_NEAR(record().musicVolume(), 0.25f, 0.02f);

    Tap("Quality Low");
    EXPECT_EQ(record().qualityLevel(), 0);
    EXPECT_FALSE(engine::RenderSettings::current().shadows);
    EXPECT_LT(engine::RenderSettings::current().particleShare, 1.0f);
    Tap("Quality High");
    EXPECT_EQ(record().qualityLevel(), 2);
    EXPECT_TRUE(engine::RenderSettings::current().antialiasing);

    Tap("Close Settings");
    EXPECT_FALSE(Widget("Settings Panel"));
}

TEST_F(SettingsPanelTest, EachLanguageIsShownInItsOwnNameAndEveryTextFollowsAtOnce) {
    LoadLevel();
    Tap("Tap To Start");
    Tap("Settings Button");
    EXPECT_EQ(TextOf("Language Name"), "English");
    EXPECT_EQ(TextOf("Settings Title"), "SETTINGS");
    const std::vector<std::string> languages = SettingsPanel::Languages();
    ASSERT_EQ(languages.size(), 11u);
    std::set<std::string> names;
    // A set drops duplicates, so eleven entries for eleven languages mean that no two share a
    // name.
    for (const std::string& language : languages) names.insert(SettingsPanel::OwnName(language));
    EXPECT_EQ(names.size(), 11u) << "every language has a name of its own";

    // English → Chinese (simplified), the next column of the table.
    Tap("Next Language");
    EXPECT_EQ(record().language(), "zhs");
    EXPECT_EQ(TextOf("Language Name"), "简体中文");
    EXPECT_EQ(TextOf("Settings Title"), DbManager::get()->Localize("SETTINGS"));
    // Needed beside the line above: if the lookup simply gave back the English key, both sides
    // would agree and the missing translation would go unnoticed.
    EXPECT_NE(TextOf("Settings Title"), "SETTINGS");
    Tap("Previous Language");
    // The first step back returns to English, the second goes on to Spanish.
    Tap("Previous Language");
    EXPECT_EQ(record().language(), "es");
    EXPECT_EQ(TextOf("Settings Title"), "AJUSTES");
    // One press per language is a full round, so it must end where it began.
    for (size_t i = 0; i < languages.size(); ++i) Tap("Next Language");
    EXPECT_EQ(record().language(), "es") << "round the list and back";
}

TEST_F(SettingsPanelTest, TheFirstSecondsPickTheQualityUntilThePlayerChooses) {
    LoadLevel();
    // Eighty frames of 0.05 s make 4 s of play. The world is stepped directly because the frame
    // length is what is being tested.
    for (int frame = 0; frame < 80; ++frame) test.world().Step(1.0f / 20);  // a slow machine: 20 frames a second
    EXPECT_EQ(record().qualityLevel(), 0);
    EXPECT_FALSE(engine::RenderSettings::current().shadows);
    // The automatic pick is marked as chosen too, so it is not made again on a later level.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsPanel::QUALITY_CHOSEN, 0), 1);

    // Chosen once, kept: the next level's fast frames do not change it.
    panel().SetQuality(1);
    LoadLevel(2);
    Frames(300);
    // Level 1 lies between the two others and keeps the shadows that level 0 drops.
    EXPECT_EQ(record().qualityLevel(), 1);
    EXPECT_TRUE(engine::RenderSettings::current().shadows);
}

TEST_F(SettingsPanelTest, ThePausePanelHasTheGearToo) {
    LoadLevel();
    StartAndDrawCreature();
    DrawManager::currentDrawMode = DrawMode::FREE;
    Tap("Rig Button");
    // Lets the run get under way before it is paused.
    Frames(120);
    Tap("Pause Button");
    ASSERT_TRUE(Widget("Pause Panel"));
    Tap("Settings Button");
    EXPECT_TRUE(Widget("Settings Panel"));
    Tap("Close Settings");
    EXPECT_TRUE(Widget("Pause Panel")) << "back to the paused game";
}

}  // namespace
}  // namespace game
