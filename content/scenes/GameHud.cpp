/*
 * Builds the in-game HUD out of widgets and connects it to the controllers that drive it.
 * BuildGameHud creates the main canvas and has helpers add the level bar, score bar, key panel and
 * save-failure banner, while the coin counter gets a second canvas with a higher order. The score
 * bar and the key panel are handed to the GameManager by pointer, and the coin counter's manager
 * is returned to the caller. Parts that should not show at first are hidden here, and showing them
 * is left to their controllers.
 */
#include "content/scenes/GameHud.h"

#include "content/ui/ChestRoom.h"
#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCues.h"
#include "game/level/GameManager.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/KeyPanelController.h"
#include "game/screens/LevelCaption.h"
#include "game/screens/LevelsBarManager.h"
#include "game/screens/ProgressBarController.h"
#include "game/screens/SaveFailureBanner.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::Vector2;

constexpr int COIN_COUNTER_ORDER = 56;  // over the results (50) and the chest room (55), under the developer panel
constexpr Color BUBBLE{0.93f, 0.94f, 0.97f, 1};
constexpr Color COIN_GOLD{1, 0.8f, 0.18f, 1};

// Creates the bubbles, numbers and icons and stores them in the manager's arrays under the same
// index, so entry i of every array belongs to the same bubble.
void BuildLevelBar(engine::GameObject& canvas) {
    engine::GameObject& bar = widgets::Rect(canvas, "LevelsBar", TOP, {0, -300}, {860, 150}).gameObject();
    widgets::Image(bar, "Track", "Pill", Color(1, 1, 1, 0.55f), CENTRE, {0, 0}, {720, 18});
    auto& manager = *bar.AddComponent<LevelsBarManager>();
    constexpr float spacing = 170;
    for (int i = 0; i < LevelsBarManager::BUBBLES; ++i) {
        // Index 2 sits in the centre: i = 0 gives x = -340, i = 1 gives -170, i = 3 gives 170. The
        // 2 is fixed, so a different bubble count would need a new offset to keep the row centred.
        const Vector2 at{(i - 2) * spacing, 0};
        engine::Image& bubble =
            widgets::Image(bar, "Bubble " + std::to_string(i + 1), "Circle", BUBBLE, CENTRE, at, {112, 112});
        engine::Text& number =
            widgets::Label(bubble.gameObject(), "Number", "", 50, INK, CENTRE, {0, 0}, {112, 112});
        number.bold = true;
        manager.levelBubbles[i] = &bubble;
        manager.levelTexts[i] = &number;
        // Makes one icon above the current bubble. The three icons of a bubble share the same
        // spot, so no more than one should be active at a time. They hang under the bar, not under
        // the bubble, which is why the bubble's position is added in.
        auto icon = [&](const char* name, const char* sprite, Color color) {
            engine::Image& image = widgets::Image(bar, name + std::to_string(i + 1), sprite, color, CENTRE,
                                                  at + Vector2(0, 86), {64, 64});
            // All icons start hidden; this function only hands them to the manager and does not
            // choose one.
            image.gameObject().SetActive(false);
            return &image;
        };
        manager.specialLevelIcons[i] = icon("Special ", "Star", Color(1, 0.8f, 0.15f, 1));
        manager.bonusLevelIcons[i] = icon("Bonus ", "Gift", Color(0.95f, 0.35f, 0.6f, 1));
        manager.bossLevelIcons[i] = icon("Boss ", "Skull", Color(0.85f, 0.15f, 0.15f, 1));
    }
}

void BuildScoreBar(engine::GameObject& canvas, GameManager& gameManager) {
    engine::RectTransform& root = widgets::Rect(canvas, "ProgressBar", TOP, {0, -470}, {640, 70});
    auto& bar = *root.gameObject().AddComponent<ProgressBarController>();
    widgets::Image(root.gameObject(), "Background", "Pill", Color(0, 0, 0, 0.35f), CENTRE, {0, 0}, {640, 70});
    // At 624 by 54 inside a 640 by 70 background, the filler leaves a rim of 8 units on each side.
    engine::Image& filler = widgets::Image(root.gameObject(), "Filler", "Pill", Color(0.35f, 0.85f, 0.4f, 1),
                                           CENTRE, {0, 0}, {624, 54});
    // The filled type makes the fill amount decide how much of the pill is drawn, so progress
    // changes that amount and not the width. It starts at 0, an empty bar.
    filler.type = engine::Image::Type::Filled;
    filler.fillMethod = engine::Image::FillMethod::Horizontal;
    filler.SetFillAmount(0);
    bar.barFiller = &filler;
    bar.personsCounter =
        &widgets::Label(root.gameObject(), "Counter", "", 44, WHITE, CENTRE, {0, 0}, {300, 60});
    // Placed at the bar's right end and tinted with the controller's own locked colour, so it
    // starts out as not yet earned.
    engine::Image& star =
        widgets::Image(root.gameObject(), "Star", "Star", bar.lockedStarColor, {1, 0.5f}, {10, 0}, {90, 90});
    bar.stars.emplace_back(&star);
    // Shown only by levels that count a score.
    root.transform().SetLocalScale(engine::Vector3(0));
    // The bar is at zero scale but its object is still active when it is handed over.
    gameManager.progressBar = &bar;
}

// Coins granted on the very first launch.
constexpr int32_t INITIAL_CURRENCY = 50;

// The coin counter: top right, beside the pause control, where collected coins fly to.
CurrencyManager& BuildCoinCounter(engine::GameObject& canvas) {
    engine::RectTransform& root = widgets::Rect(canvas, "Coin Counter", TOP_RIGHT, {-200, -48}, {320, 104});
    engine::GameObject& counter = root.gameObject();
    // Has to precede AddComponent below. Were the counter active, the manager could wake before
    // its text, image and starting amount are set.
    counter.SetActive(false);  // the manager wakes with its counter wired
    engine::Image& back =
        widgets::Image(counter, "Back", "Pill", Color(0, 0, 0, 0.38f), CENTRE, {0, 0}, {320, 96});
    // The counter's back and icon take no pointer input, so they do not block what lies beneath
    // them.
    back.raycastTarget = false;
    engine::Image& icon = widgets::Image(counter, "Coin Icon", "Coin", COIN_GOLD, LEFT, {-6, 0}, {116, 116});
    icon.raycastTarget = false;
    // Shifted 44 to the right to leave room for the icon: the 220 wide label runs from -66 to 154,
    // inside the counter's half-width of 160.
    engine::Text& number = widgets::Label(counter, "Coins", "0", 64, WHITE, CENTRE, {44, 0}, {220, 96});
    number.bold = true;
    number.outline = true;
    auto& currency = *counter.AddComponent<CurrencyManager>();
    currency.OnCoinsPaid.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::CoinsPaid);
    currency.currencyText = &number;
    currency.currencyImage = &icon;
    currency.initialCurrency = INITIAL_CURRENCY;
    // Everything the manager needs must be assigned above this line.
    counter.SetActive(true);
    return currency;
}

// Under the level caption, hidden while progress is saved.
void BuildSaveFailureBanner(engine::GameObject& canvas) {
    // Two levels on purpose: the root stays active and carries the component, while the child with
    // the back and text is what gets hidden. A component on the hidden child would be deactivated
    // along with it.
    engine::GameObject& root = widgets::Rect(canvas, "Save Failure", TOP, {0, -280}, {900, 90}).gameObject();
    engine::Image& back = widgets::Image(root, "Save Failure Back", "RoundedRect",
                                         Color(0.75f, 0.1f, 0.1f, 0.85f), CENTRE, {0, 0}, {900, 90});
    back.raycastTarget = false;
    engine::GameObject& banner = back.gameObject();
    // A child of the back image, so hiding the banner hides the text as well.
    engine::Text& text = widgets::Label(banner, "Save Failure Text", SaveFailureBanner::TEXT, 52, WHITE,
                                        CENTRE, {0, 0}, {860, 80});
    text.bold = true;
    banner.SetActive(false);
    root.AddComponent<SaveFailureBanner>()->banner = &banner;
}

}  // namespace

// `gameManager` must already exist, as its progressBar and keyPanelController are set here. The
// returned reference is to a component in `scene`, owned there and not by the caller.
CurrencyManager& BuildGameHud(engine::Scene& scene, GameManager& gameManager) {
    engine::GameObject& canvas = widgets::Canvas(scene, "HUD");
    // Between the key slots on the left and the same margin on the right, low enough that an accent
    // ("NÍVEL") clears the coin counter.
    engine::Text& caption = widgets::Label(canvas, "LevelCaption", "", 84, WHITE, TOP, {0, -160}, {560, 110});
    caption.bold = true;
    caption.outline = true;
    // The label is created empty; its text is left to this component.
    caption.gameObject().AddComponent<LevelCaption>();
    BuildLevelBar(canvas);
    BuildScoreBar(canvas, gameManager);
    // On a canvas of its own above the result screens and the chest room: the coins they pay land on it in
    // sight.
    CurrencyManager& coins = BuildCoinCounter(widgets::Canvas(scene, "Coin Counter Canvas", COIN_COUNTER_ORDER));
    gameManager.keyPanelController = &ChestRoom::BuildKeyPanel(canvas);
    BuildSaveFailureBanner(canvas);
    return coins;
}

}  // namespace game
