/*
 * Steps the language once on each screen a tour opens and fails for any drawn text that still
 * matches its old wording. The tests only start a tour; ScreenTour opens the screens and calls
 * back into At, where all the checking happens. At compares the draw list with patterns made from
 * the texts table for the languages before and after the step. It does not put the old language
 * back.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/scenes/ScreenTour.h"
#include "engine/core/Find.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "framework/DbTables.h"
#include "framework/UserSettings.h"
#include "game/screens/SettingsPanel.h"

namespace game {
namespace {

// A row of the texts table as a pattern: "{n}" stands for anything, letters in either case.
std::regex PatternOf(const std::string& row) {
    std::string pattern;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '{') {
            // A placeholder becomes ".+", so "LEVEL {0}" turns into "LEVEL .+" and matches "LEVEL
            // 7". Moving i to the closing brace lets ++i step past it. A "{" that is never closed
            // falls through and is escaped like other punctuation.
            const size_t close = row.find('}', i);
            if (close != std::string::npos) {
                pattern += ".+";
                i = close;
                continue;
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(row[i]) != std::string::npos) pattern += '\\';
        pattern += row[i];
    }
    // Upper-casing comes after escaping, which works because only punctuation is escaped: a letter
    // escape such as \d would turn into \D and mean the opposite.
    return std::regex(AutoLocalizedText::ToUpper(pattern));
}

// With each screen open, the language is changed as the settings panel changes it: no text in sight may
// still read as a row of the texts table in the language before, where the new language says it otherwise.
class LanguageSwitch : public ScreenTour {
protected:
    void At(const std::string& screen, const std::vector<std::string>&) override {
        SCOPED_TRACE(screen);
        UserSettings& settings = *DbManager::get()->userSettings();
        const std::string before = settings.shortLanguage();
        const std::vector<SettingsPanel*> panels = engine::FindObjectsOfType<SettingsPanel>(true);
        ASSERT_FALSE(panels.empty());
        panels.front()->NextLanguage();
        const std::string after = settings.shortLanguage();
        // With the same language on both sides no row could be stale, and the rest would pass
        // without checking anything.
        ASSERT_NE(before, after);
        Frames(1);

        struct Stale {
            std::regex pattern, now;  // the row before, and as it reads now
            std::string key;
        };
        std::vector<Stale> stale;
        for (const LocalizedText& row : DbManager::get()->texts()) {
            const std::string* old = row.Column(before);
            const std::string* now = row.Column(after);
            // A row proves nothing when a column is absent, the old text is empty, or both
            // languages read alike apart from case.
            if (!old || !now || old->empty() ||
                AutoLocalizedText::ToUpper(*old) == AutoLocalizedText::ToUpper(*now))
                continue;
            stale.push_back({PatternOf(*old), PatternOf(*now), row.key});
        }
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
        int texts = 0;
        for (const engine::UiDraw& d : list.items) {
            const auto* text = dynamic_cast<const engine::Text*>(d.graphic);
            if (!text || text->text.empty()) continue;
            ++texts;
            const std::string shown = AutoLocalizedText::ToUpper(text->text);
            for (const Stale& row : stale)
                if (std::regex_match(shown, row.pattern) && !std::regex_match(shown, row.now))
                    ADD_FAILURE() << d.object->name << " still reads \"" << text->text << "\" (" << row.key
                                  << " in " << before << ") in " << after;
        }
        // A screen that draws no text would otherwise pass, since the loop would have nothing to
        // compare.
        EXPECT_GT(texts, 0);
    }
};

TEST_F(LanguageSwitch, TheDrawScreen) { TourTheDrawScreen(); }
TEST_F(LanguageSwitch, NewItemBadgesOnTheShopsPalettes) { TourNewItemBadgesOnTheShopsPalettes(); }
TEST_F(LanguageSwitch, TheFightHudPauseAndSettings) { TourTheFightHudPauseAndSettings(); }
TEST_F(LanguageSwitch, SaveMe) { TourSaveMe(); }
TEST_F(LanguageSwitch, ResultPanels) { TourResultPanels(); }
TEST_F(LanguageSwitch, TheSellOffer) { TourTheSellOffer(); }
TEST_F(LanguageSwitch, TheChestRoom) { TourTheChestRoom(); }
TEST_F(LanguageSwitch, TheBossLoot) { TourTheBossLoot(); }
TEST_F(LanguageSwitch, TheRatePromptAndTheFeedbackForm) { TourTheRatePromptAndTheFeedbackForm(); }

}  // namespace
}  // namespace game
