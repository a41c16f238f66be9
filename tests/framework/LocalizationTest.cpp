/*
 * Exercises player settings, text lookup and the label widget against a database. Each database
 * test opens a DatabaseWorld, takes a manager from MakeDbManager and reaches settings, lookups and
 * raw SQL through it. The language set on the user settings is shared state: lookups and widgets
 * both follow it, so the expectations late in a test depend on the SetLanguage calls before them.
 * Labels fill in only once the world has stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/UserSettings.h"
#include "support/DatabaseFixture.h"

using game::AutoLocalizedText;
using game::UserSettings;
using testsupport::DatabaseWorld;
using testsupport::MakeDbManager;

// The whole string must match, with letter case ignored: no trimming (" en" gives "xx") and no
// prefixes ("eng", "en-US"). "CHINEESE" is the spelling that gives "zhs"; "Chinese" falls through
// to "xx".
TEST(UserSettings, ShortLanguageIsAnExactCaseInsensitiveMatch) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"},      {"English", "en"}, {"ENGLISH", "en"}, {"Spanish", "es"},   {"es", "es"},
        {"FR", "fr"},      {"de", "de"},      {"it", "it"},      {"pt", "pt"},        {"ru", "ru"},
        {"ja", "ja"},      {"CAT", "cat"},    {"zhs", "zhs"},    {"CHINEESE", "zhs"}, {"zhh", "zhh"},
        {"Chinese", "xx"}, {"en-US", "xx"},   {" en", "xx"},     {"eng", "xx"},       {"", "xx"}};
    for (const auto& [language, code] : cases)
        EXPECT_EQ(UserSettings::ShortLanguageOf(language), code) << language;
}

TEST(UserSettings, WritesAreClampedAndSavedAtOnce) {
    DatabaseWorld env;
    game::DbManager* db = MakeDbManager();
    UserSettings& user = *db->userSettings();
    // Read before the restart, because the launch count is checked relative to it.
    const int sessions = user.sessionNumber();
    user.SetMusicVolume(1.5f);
    user.SetFxVolume(-0.2f);
    user.SetLanguage("Spanish");
    user.SetAllowVibration(false);
    user.SetLastGift(1766534400);
    // No save call comes before this, so what is read back must have been written by the setters
    // themselves. The old manager and `user` are not used past this point.
    env.Restart();
    db = MakeDbManager();
    const UserSettings& stored = *db->userSettings();
    // 1.5 comes back as 1 and -0.2 as 0.
    EXPECT_EQ(stored.musicVolume(), 1.0f);
    EXPECT_EQ(stored.fxVolume(), 0.0f);
    EXPECT_EQ(stored.shortLanguage(), "es");
    EXPECT_FALSE(stored.allowVibration());
    EXPECT_EQ(stored.lastGift(), 1766534400);
    EXPECT_EQ(stored.sessionNumber(), sessions + 1);  // this start counted one launch
    // Every scene load makes its own manager; the launch is still one.
    db = MakeDbManager();
    EXPECT_EQ(db->userSettings()->sessionNumber(), sessions + 1);
}

TEST(Localization, ResolvesTheFirstRowInThePlayersLanguage) {
    DatabaseWorld env;
    game::DbManager* db = MakeDbManager();
    // Gives CONTINUE a second row; a lookup that took the last match would return 'second'.
    db->sqlManager()->Execute(
        "INSERT INTO LocalizedText (key, en, fr) VALUES ('CONTINUE', 'second', 'deuxième')");
    EXPECT_EQ(db->Localize("CONTINUE"), "CONTINUE");
    db->userSettings()->SetLanguage("zhs");
    EXPECT_EQ(db->Localize("CONTINUE"), "继续");
    EXPECT_EQ(db->Localize("DRAW_YOUR_WEAPON"), "画出你的武器");
    db->userSettings()->SetLanguage("klingon");  // "xx": no such column, English is shown
    EXPECT_EQ(db->Localize("CONTINUE"), "CONTINUE");
    EXPECT_EQ(db->Localize("NO_SUCH_KEY"), "");
    EXPECT_TRUE(engine::Log::Contains("There is no LocalizedText with the key NO_SUCH_KEY"));
}

TEST(Localization, EveryShippedTextHasAllElevenLanguages) {
    DatabaseWorld env;
    game::DbManager* db = MakeDbManager();
    // Guards the loops below, which would pass without a single check on an empty table.
    ASSERT_GE(db->texts().size(), 40u);
    for (const game::LocalizedText& text : db->texts())
        for (const char* code : {"es", "en", "zhs", "fr", "de", "ja", "pt", "ru", "it", "cat", "zhh"})
            EXPECT_FALSE(text.Column(code)->empty()) << text.key << " " << code;
}

namespace {

struct Label {
    AutoLocalizedText* localized;
    engine::Text* text;
};

// The object stays inactive until the key and the uppercase flag are set, so it goes live fully
// configured.
Label MakeLabel(const std::string& key, bool uppercase, const std::string& initial = "initial") {
    engine::GameObject* object = engine::GameObject::Create("Label");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    text->text = initial;
    auto* localized = object->AddComponent<AutoLocalizedText>();
    localized->SetLocalizedKey(key);
    localized->isUppercase = uppercase;
    object->SetActive(true);
    return {localized, text};
}

}  // namespace

TEST(AutoLocalizedText, FillsItsTextWhenItStartsFormatsAndUppercases) {
    DatabaseWorld env;
    game::DbManager* db = MakeDbManager();
    // The rows must exist before the labels start. Their French is empty for the fr case further
    // down.
    db->sqlManager()->Execute(
        "INSERT INTO LocalizedText (key, en, fr) VALUES ('GREETING', 'Hello {0}, {1} coins {2}', ''), "
        "('HELLO', 'hello straße', '')");
    Label greeting = MakeLabel("GREETING", false);
    Label hello = MakeLabel("HELLO", true);
    EXPECT_EQ(greeting.text->text, "initial");  // nothing before it starts
    env.world().Step(1.0f / 60);
    EXPECT_EQ(greeting.text->text, "Hello {0}, {1} coins {2}");  // no arguments: braces shown as stored
    EXPECT_EQ(hello.text->text, "HELLO STRAßE");                 // ß has no one-letter capital
    greeting.localized->Format({"ana", "5"});
    // Two arguments fill {0} and {1}; {2} has none and stays as written.
    EXPECT_EQ(greeting.text->text, "Hello ana, 5 coins {2}");
    greeting.localized->isUppercase = true;
    greeting.localized->Format({"ana", "ñandú"});
    // Capitals are applied after the arguments go in, accented letters included.
    EXPECT_EQ(greeting.text->text, "HELLO ANA, ÑANDÚ COINS {2}");

    db->userSettings()->SetLanguage("fr");  // an empty translation leaves the widget as it was
    greeting.localized->Refresh();
    EXPECT_EQ(greeting.text->text, "HELLO ANA, ÑANDÚ COINS {2}");
    // A key without a row also keeps the last text rather than blanking it.
    greeting.localized->SetLocalizedKey("NO_SUCH_KEY");
    EXPECT_EQ(greeting.text->text, "HELLO ANA, ÑANDÚ COINS {2}");
}
