/*
 * Opens levels in the game scene and checks when the rate prompt appears, what each answer stores
 * and what the feedback form writes. Loading a level lets the prompt decide whether it is due,
 * from the level, the stored answer and the version it was last shown in. Being due is not yet
 * being shown: a fight, the results, a finger on the panel or a drawing holds it back. An answer
 * is kept in PlayerPrefs and weighs on the next version, so tests change the application version
 * and open another level to see the effect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/DbManager.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/DrawScreenFixture.h"
#include "game/screens/FeedbackFile.h"
#include "game/screens/FeedbackForm.h"
#include "game/screens/RatePrompt.h"
#include "services/StorePage.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// App versions the shipped database needs no update for (it is made for 16.0).
constexpr const char* kVersion = "14.0";
constexpr const char* kNextVersion = "14.5";

// The real game scene with its rate prompt, answered through taps on its buttons.
class RatePromptTest : public DrawScreenTest {
protected:
    // The version is set before the scene comes up, so the first load already sees it. StorePage
    // is emptied so that a test can count the pages opened by its own taps.
    void SetUp() override {
        engine::Application::SetVersion(kVersion);
        StorePage::Clear();
        DrawScreenTest::SetUp();
    }
    // The version is global, and several tests move on to kNextVersion.
    void TearDown() override { engine::Application::SetVersion(kVersion); }

    // Looks for the object in the scene and not at prompt().due, which can be true while nothing
    // is on screen.
    static bool PromptShown() { return engine::GameObject::Find("Rate Prompt") != nullptr; }
    // The cast is unchecked: a level must be loaded and its rateGame must be a RatePrompt.
    static RatePrompt& prompt() { return *static_cast<RatePrompt*>(GameManager::get()->rateGame.get()); }
    // Loads the level and lets the card settle.
    void Open(int level) {
        LoadLevel(level);
        test.Advance(0.4f);
    }
    // The prompt comes at a level from the configured one on, once per version.
    void SetMinLevel(const char* value) {
        // The setting changes after level 1 has loaded, so it is the next Open() that has to pick
        // it up.
        LoadLevel(1);
        DbManager::get()->SetRemoteSetting(RatePrompt::MIN_LEVEL_SETTING, value);
    }
    // Read in binary so that line ends compare exactly. A missing file gives an empty string, not
    // an error.
    static std::string FeedbackFileText() {
        std::ifstream in(FeedbackFile::path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(RatePromptTest, ComesFromTheConfiguredLevelOnAndAtMostOncePerVersion) {
    Open(RatePrompt::kDefaultMinLevel - 1);
    EXPECT_FALSE(PromptShown()) << "below the shipped level";
    Open(RatePrompt::kDefaultMinLevel);
    ASSERT_TRUE(PromptShown());
    // The version is stored as soon as the prompt is shown, before any answer, so leaving it
    // unanswered still counts as asked.
    EXPECT_EQ(PlayerPrefs::GetString(RatePrompt::SHOWN_VERSION), kVersion);

    // The overlay takes a tap aimed at the draw screen under it.
    Tap(engine::Vector2(540, 120));
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(engine::GameObject::Find("Tap To Start")) << "the draw screen did not start under the prompt";

    Tap("Rate Later Button");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(PlayerPrefs::GetString(RatePrompt::ANSWER), "later");
    Open(RatePrompt::kDefaultMinLevel + 1);
    EXPECT_FALSE(PromptShown()) << "asked once in this version already";
    Open(RatePrompt::kDefaultMinLevel);
    EXPECT_FALSE(PromptShown()) << "a retry of the level is no new chance either";

    // The stored version is now 14.0 and the running one 14.5; this difference, together with the
    // answer "later", opens the way for a second prompt.
    engine::Application::SetVersion(kNextVersion);
    Open(RatePrompt::kDefaultMinLevel + 2);
    EXPECT_TRUE(PromptShown()) << "a new version asks again after \"later\"";
}

struct AnswerCase {
    const char* name;
    const char* button;
    const char* stored;
    bool askedInTheNextVersion;
};

class RatePromptAnswers : public RatePromptTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RatePromptAnswers, AreKeptAndDecideWhetherALaterVersionAsks) {
    const AnswerCase c = GetParam();
    // Levels 20 and 21 are both well past the default minimum, so only the answer and the change
    // of version can decide what the second one shows.
    Open(20);
    ASSERT_TRUE(PromptShown());
    Tap(c.button);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(PlayerPrefs::GetString(RatePrompt::ANSWER), c.stored);
    engine::Application::SetVersion(kNextVersion);
    Open(21);
    EXPECT_EQ(PromptShown(), c.askedInTheNextVersion);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatePromptAnswers,
                         ::testing::Values(AnswerCase{"Later", "Rate Later Button", "later", true},
                                           AnswerCase{"Never", "Rate Never Button", "never", false},
                                           AnswerCase{"RateNow", "Rate Now Button", "rate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatePromptTest, TheLevelToAskFromIsTheDatabaseSetting) {
    // The limit is inclusive: with 3 configured, level 2 stays quiet and level 3 asks.
    SetMinLevel("3");
    Open(2);
    EXPECT_FALSE(PromptShown());
    Open(3);
    EXPECT_TRUE(PromptShown());
}

TEST_F(RatePromptTest, AnUnreadableLevelSettingKeepsTheShippedOne) {
    SetMinLevel("soon");
    // Had the unreadable text been taken as 0, level 3 would already ask. It stays quiet because
    // the default minimum still holds.
    Open(3);
    EXPECT_FALSE(PromptShown());
    Open(RatePrompt::kDefaultMinLevel);
    EXPECT_TRUE(PromptShown());
}

struct LinkCase {
    const char* name;
    const char* setting;
    const char* opened;
};

class RatePromptStoreLink : public RatePromptTest, public ::testing::WithParamInterface<LinkCase> {};

// "Rate now" opens the store link of the settings, and only a plain https address.
TEST_P(RatePromptStoreLink, RateNowOpensTheSettingsLinkOrTheShippedOne) {
    LoadLevel(1);
    DbManager::get()->SetRemoteSetting(RatePrompt::STORE_LINK_SETTING, GetParam().setting);
    Open(RatePrompt::kDefaultMinLevel);
    Tap("Rate Now Button");
    // Exactly one page may open for one tap, so a link opened twice fails here.
    ASSERT_EQ(StorePage::opened().size(), 1u);
    EXPECT_EQ(StorePage::opened().back(), GetParam().opened);
}

// WithASpace and WithAQuote do begin with https, so they show that the scheme alone is not enough;
// they fall back to the default link just as NotHttps does.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatePromptStoreLink,
    ::testing::Values(LinkCase{"Shipped", "https://inkguard.example/store", "https://inkguard.example/store"},
                      LinkCase{"Changed", "https://store.example/app?id=7", "https://store.example/app?id=7"},
                      LinkCase{"NotHttps", "javascript:alert(1)", RatePrompt::kDefaultStoreLink},
                      LinkCase{"WithASpace", "https://a.example/x y", RatePrompt::kDefaultStoreLink},
                      LinkCase{"WithAQuote", "https://a.example/\"x", RatePrompt::kDefaultStoreLink},
                      LinkCase{"Empty", "", RatePrompt::kDefaultStoreLink}),
    [](const auto& info) { return std::string(info.param.name); });

// Due in the middle of a fight (a scene that says so), it waits: not during play, not on the results, and the
// next draw screen asks.
TEST_F(RatePromptTest, NeverComesUpDuringAFightOrOnTheResults) {
    // Marking this version as shown keeps the prompt away while the level loads. Deleting the key
    // later and calling Init() again makes it due at a moment the test picks, here in the middle
    // of the fight.
    PlayerPrefs::SetString(RatePrompt::SHOWN_VERSION, kVersion);
    LoadLevel(RatePrompt::kDefaultMinLevel + 1);  // a level without a weapon to draw
    ASSERT_FALSE(PromptShown());
    DrawManager::currentDrawMode = DrawMode::FREE;
    StartAndDrawCreature();
    Tap("Rig Button");
    test.Advance(1.5f);
    // Without this assert the check below could pass simply because the fight had not begun.
    ASSERT_EQ(draw().CurrentPhase(), GamePhase::PLAYING);
    PlayerPrefs::DeleteKey(RatePrompt::SHOWN_VERSION);
    prompt().Init(RatePrompt::kDefaultMinLevel);
    ASSERT_TRUE(prompt().due);
    test.Advance(2);
    EXPECT_FALSE(PromptShown()) << "during the fight";
    GameManager::get()->EndGame(true);
    test.Advance(2);
    EXPECT_FALSE(PromptShown()) << "on the results";
    // Nothing has stored the version since the key was deleted, so the prompt is free to ask on
    // this load.
    Open(RatePrompt::kDefaultMinLevel + 2);
    EXPECT_TRUE(PromptShown()) << "on the next draw screen";
}

TEST_F(RatePromptTest, NeverComesUpUnderAFingerOrOverADrawing) {
    PlayerPrefs::SetString(RatePrompt::SHOWN_VERSION, kVersion);
    LoadLevel(RatePrompt::kDefaultMinLevel);
    Tap("Tap To Start");
    PlayerPrefs::DeleteKey(RatePrompt::SHOWN_VERSION);
    // The finger goes down before Init(), so the prompt becomes due while the panel is already
    // being touched; the moves then turn the touch into a stroke.
    Press(OnPanel(0.5f, 0.6f));
    prompt().Init(RatePrompt::kDefaultMinLevel);
    MoveTo(OnPanel(0.5f, 0.5f));
    MoveTo(OnPanel(0.5f, 0.4f));
    EXPECT_FALSE(PromptShown()) << "while a stroke is drawn";
    Release(OnPanel(0.5f, 0.4f));
    test.Advance(1);
    // The finger is up and a second has passed, so what holds the prompt back now is the drawing.
    // The assert makes sure there is one.
    ASSERT_GT(Parts(), 0u);
    EXPECT_FALSE(PromptShown()) << "over a drawing";
    EXPECT_TRUE(prompt().due) << "still to ask on a later draw screen";
}

// The form types through its own keys and keeps the message in the data folder.
TEST_F(RatePromptTest, TheFeedbackFormKeepsWhatWasTypedAndClosesThePrompt) {
    Open(RatePrompt::kDefaultMinLevel);
    Tap("Feedback Button");
    test.Advance(0.4f);
    FeedbackForm& form = *prompt().feedbackForm;
    // Sending with nothing typed only changes the status line; no file may be created for an empty
    // message.
    Tap("Feedback Send Button");
    EXPECT_EQ(form.statusText->text, "Type a few words first");
    EXPECT_FALSE(std::filesystem::exists(FeedbackFile::path()));
    // The text goes from "NICE" to "NICE ", ignores the second space, becomes "NICE X", loses the
    // X to Delete and ends as "NICE !".
    for (const char* key :
         {"Key N", "Key I", "Key C", "Key E", "Key Space", "Key Space", "Key X", "Key Delete", "Key !"})
        Tap(key);
    EXPECT_EQ(form.typed, "NICE !");
    EXPECT_EQ(form.typedText->text, "NICE !");
    Tap("Feedback Send Button");
    EXPECT_EQ(form.statusText->text, "Thank you!");
    // The prompt stays up to show the thanks and closes by itself once kThanksSeconds have passed.
    EXPECT_TRUE(PromptShown());
    test.Advance(FeedbackForm::kThanksSeconds + 0.1f);
    EXPECT_FALSE(PromptShown());
    // One line per message: level, version, text and a line end. The 12 is the default minimum
    // level opened above, so changing that default changes this line as well.
    EXPECT_EQ(FeedbackFileText(), "level 12 | version 14.0 | NICE !\n");
    EXPECT_EQ(PlayerPrefs::GetString(RatePrompt::ANSWER), "feedback");
}

TEST_F(RatePromptTest, CancellingTheFormGoesBackToTheAnswers) {
    Open(RatePrompt::kDefaultMinLevel);
    Tap("Feedback Button");
    test.Advance(0.4f);
    Tap("Key A");
    Tap("Feedback Cancel Button");
    test.Advance(0.4f);
    EXPECT_TRUE(engine::GameObject::Find("Rate Card"));
    EXPECT_FALSE(engine::GameObject::Find("Feedback Form"));
    // A letter was typed but not sent, and cancelling must not save it.
    EXPECT_FALSE(std::filesystem::exists(FeedbackFile::path()));
    // Back on the card the answers have to work again, so cancelling must not count as an answer
    // or leave the buttons dead.
    Tap("Rate Later Button");
    EXPECT_FALSE(PromptShown());
}

TEST_F(RatePromptTest, TheFormTakesNoMoreThanItsLimit) {
    Open(RatePrompt::kDefaultMinLevel);
    Tap("Feedback Button");
    test.Advance(0.4f);
    FeedbackForm& form = *prompt().feedbackForm;
    // Type() is called directly instead of tapping a key for each letter. It gets five letters
    // more than fit, and the text must stop at exactly kMaxCharacters.
    for (size_t i = 0; i < FeedbackForm::kMaxCharacters + 5; ++i) form.Type('A');
    form.Type('\n');
    form.Type('\xC3');
    EXPECT_EQ(form.typed, std::string(FeedbackForm::kMaxCharacters, 'A'));
}

}  // namespace
}  // namespace game
