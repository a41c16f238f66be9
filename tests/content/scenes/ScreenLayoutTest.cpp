#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/ScreenTour.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "framework/DbManager.h"
#include "framework/UserSettings.h"
#include "support/LayoutAudit.h"

namespace game {
namespace {

struct ScreenSize {
    int width, height;
};
const ScreenSize kSizes[] = {{540, 960}, {1080, 1920}, {720, 1280}, {1280, 720}, {1080, 2400}};

// Each screen laid out at each window size and audited with the fonts the window draws with.
class ScreenLayout : public ScreenTour, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ScreenTour::SetUp();
        DbManager::get()->userSettings()->SetLanguage(GetParam());
    }
    static const engine::Font& font() {
        static const engine::Font shared;
        return shared;
    }
    // `shown` must be in play (not behind a cover), or the screen did not open.
    void At(const std::string& screen, const std::vector<std::string>& shown) override {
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
};

// One- and two-digit level titles beside the key slots.
TEST_P(ScreenLayout, TheDrawScreen) { TourTheDrawScreen(); }
TEST_P(ScreenLayout, NewItemBadgesOnTheShopsPalettes) { TourNewItemBadgesOnTheShopsPalettes(); }
// A plain fight and a boss's, with its banner.
TEST_P(ScreenLayout, TheFightHudPauseAndSettings) { TourTheFightHudPauseAndSettings(); }
TEST_P(ScreenLayout, SettingsOverTheDrawScreen) { TourSettingsOverTheDrawScreen(); }
TEST_P(ScreenLayout, SaveMe) { TourSaveMe(); }
TEST_P(ScreenLayout, ResultPanels) { TourResultPanels(); }
TEST_P(ScreenLayout, TheSellOffer) { TourTheSellOffer(); }
TEST_P(ScreenLayout, TheChestRoom) { TourTheChestRoom(); }
TEST_P(ScreenLayout, TheBossLoot) { TourTheBossLoot(); }
TEST_P(ScreenLayout, TheRatePromptAndTheFeedbackForm) { TourTheRatePromptAndTheFeedbackForm(); }

// Every language of the texts table: the longest words decide whether a label fits.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayout,
                         ::testing::Values("es", "en", "zhs", "fr", "de", "ja", "pt", "ru", "it", "cat",
                                           "zhh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
