/*
 * Builds what a level's end shows and hands it out in two ways: UIManager gets pointers to the
 * panels, headers and buttons it works with, and the returned ResultPanels gives the caller the
 * parts it still has to wire. The win and lose panels share one canvas, while the backdrop and the
 * full-screen cover have canvases of their own, because the HUD must come between the backdrop and
 * the panels and the cover must lie over everything here. Both panels follow one pattern, a ribbon
 * header and a button group that carries a ShowUpAnimation. Parts are positioned relative to their
 * parents, so a header or a group moves as a whole.
 */
#include "content/ui/ResultPanels.h"

#include "content/effects/ParticleLooks.h"
#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/rewards/NoThanksController.h"
#include "game/rewards/RewardMultiplierController.h"
#include "game/screens/ButtonAnimation.h"
#include "game/screens/ShowUpAnimation.h"
#include "game/screens/UIManager.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::Vector2;

constexpr Color GOLD{1, 0.8f, 0.16f, 1};
constexpr Color DARK_GREEN{0.1f, 0.5f, 0.24f, 1};
constexpr Color RESULT_ORANGE{1, 0.58f, 0.12f, 1};
constexpr Color DEEP_ORANGE{0.78f, 0.34f, 0.04f, 1};
constexpr Color RED{0.93f, 0.26f, 0.3f, 1};
constexpr Color SLATE{0.45f, 0.5f, 0.62f, 1};

// Above the HUD and the save-me popup; below the cover of the fades and the ad screens. The backdrop goes
// between the red overlay and the HUD.
constexpr int RESULTS_ORDER = 50;
constexpr int BACKDROP_ORDER = -5;
constexpr int COVER_ORDER = 500;

constexpr float PANEL_HEIGHT = 1600;  // canvas units the result canvas always fits

// Where the button groups sit, and where they sit with the banner under them (it is 160 tall).
constexpr Vector2 BUTTONS_AT{0, -330};
// The banner lifts the groups by 100. The lowest button, the sell button, has its bottom edge 365
// under the group's centre, at -695 on a canvas that ends at -800. That leaves 105, less than the
// banner's 160; lifted, it ends at -595 and clears the banner by 45.
constexpr Vector2 BUTTONS_WITH_BANNER_AT{0, -230};
// Far enough down to be out of sight on a canvas 1600 tall: the highest button reaches 245 above
// the group's centre, so its top is at -1255, under the bottom edge at -800.
constexpr Vector2 BUTTONS_FROM{0, -1500};

engine::Text& Bold(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                   Color color, Vector2 at, Vector2 box) {
    engine::Text& label = widgets::Label(parent, name, text, size, color, CENTRE, at, box);
    label.bold = true;
    return label;
}

// A text as built and its key in the texts table.
struct Wording {
    // The text the label is built with; the key is handed to Localised apart from it. Both are
    // plain pointers that own nothing, so they should point at string literals, as they do in
    // Build.
    const char* english;
    const char* key;
};

// A ribbon header: a wide rounded band with a large outlined title and a caption under it.
engine::RectTransform& Header(engine::GameObject& panel, const char* name, Vector2 anchor, Vector2 at,
                              Wording title, Wording caption, Color band, Color edge) {
    // An empty parent for the band and its texts, and the one thing to move or hide to move or
    // hide the header. Its address goes to UIManager.
    engine::RectTransform& header = widgets::Rect(panel, name, anchor, at, {960, 330});
    engine::GameObject& h = header.gameObject();
    // The same size as the band but 14 lower, so a strip of the edge colour shows along the bottom
    // and gives the band its thickness.
    engine::Image& shadow = widgets::Image(h, "Band Shadow", "RoundedRect", edge, CENTRE, {0, -14}, {900, 200});
    shadow.type = engine::Image::Type::Sliced;
    engine::Image& face = widgets::Image(h, "Band", "RoundedRect", band, CENTRE, {0, 0}, {900, 200});
    face.type = engine::Image::Type::Sliced;
    engine::Text& big = widgets::Localised(Bold(h, "Title", title.english, 118, WHITE, {0, 4}, {900, 170}), title.key);
    big.outline = true;
    big.outlineColor = edge;
    big.outlineWidth = 6;
    // For the win header this sets a limit on the unlock bar in RewardOffers.cpp: centred at 470 -
    // 150 = 320 and 80 tall, the caption ends at 280, and the bar is placed just under that.
    engine::Text& small =
        widgets::Localised(Bold(h, "Caption", caption.english, 52, WHITE, {0, -150}, {900, 80}), caption.key);
    small.shadow = true;
    return header;
}

// The stars over the win header: the middle one higher and bigger.
void Stars(engine::GameObject& header) {
    // Children of the header, so they come and go with it. The outer stars reach down to 75 and
    // the middle one to 90, so all three overlap the band, whose top is at 100.
    widgets::Image(header, "Star Left", "Star", GOLD, CENTRE, {-230, 150}, {150, 150});
    widgets::Image(header, "Star Middle", "Star", GOLD, CENTRE, {0, 190}, {200, 200});
    widgets::Image(header, "Star Right", "Star", GOLD, CENTRE, {230, 150}, {150, 150});
}

// Used for both the win and the lose buttons, so a change to the positions or the time shows on
// both panels. The group is built at its resting place, and the animation is told separately where
// to start, where to end and where to end above a banner.
engine::RectTransform& ButtonGroup(engine::GameObject& panel, const char* name) {
    engine::RectTransform& group = widgets::Rect(panel, name, CENTRE, BUTTONS_AT, {1000, 700});
    auto& slide = *group.gameObject().AddComponent<ShowUpAnimation>();
    slide.initialPosition = BUTTONS_FROM;
    slide.finalPosition = BUTTONS_AT;
    slide.finalPositionWithBanner = BUTTONS_WITH_BANNER_AT;
    slide.animTime = 0.5f;
    return group;
}

// Puts the coins under one empty object, so that the whole pile is switched on or off at once. The
// name matters: the caller finds the pile by it.
void CoinPile(engine::GameObject& parent, const char* name, std::initializer_list<Vector2> at, float size) {
    engine::GameObject& pile = widgets::Rect(parent, name, CENTRE, {0, 0}, {10, 10}).gameObject();
    for (const Vector2 coin : at) widgets::Image(pile, "Pile Coin", "Coin", GOLD, CENTRE, coin, {size, size});
}

// A point a widget moves onto in the large look; it draws nothing.
engine::RectTransform& Spot(engine::GameObject& parent, const char* name, Vector2 at, float scale) {
    // The scale is part of the target: 1.15 here stands for a widget 15 % larger once it has moved
    // onto the spot.
    engine::RectTransform& spot = widgets::Rect(parent, name, CENTRE, at, {10, 10});
    spot.transform().SetLocalScale(engine::Vector3(scale));
    return spot;
}

// Builds the button with its parts as children and gives the controller a pointer to each one it
// changes later. The controller's `screens` is not set here; Build does that before the panels are
// returned.
RewardMultiplierController& MultiplierButton(engine::GameObject& group) {
    engine::Button& button =
        widgets::Button(group, "Reward Multiplier Button", "", GREEN, CENTRE, {0, 110}, {820, 270});
    engine::GameObject& b = button.gameObject();
    auto& controller = *b.AddComponent<RewardMultiplierController>();
    engine::Image& strip = widgets::Image(b, "Up Panel", "RoundedRect", DARK_GREEN, CENTRE, {110, -72}, {520, 78});
    strip.type = engine::Image::Type::Sliced;
    controller.upMultiplierPanel = &strip;
    // The video icon and the loader have the same anchor, offset and size, so one can take the
    // other's place. The loader is switched off below and the video icon shows first.
    controller.videoIcon = &widgets::Image(strip.gameObject(), "Video Icon", "Video", WHITE, {0, 0.5f}, {24, 0},
                                           {64, 64});
    engine::Image& loader =
        widgets::Image(strip.gameObject(), "Loader Icon", "Ring", Color(1, 1, 1, 0.8f), {0, 0.5f}, {24, 0}, {64, 64});
    loader.gameObject().SetActive(false);
    controller.loaderIcon = &loader;
    controller.multiplierTextGet =
        &widgets::Localised(Bold(strip.gameObject(), "Get Text", "WATCH & GET", 44, WHITE, {40, 0}, {420, 70}),
                            "WATCH_AND_GET");

    // Centred on the badge and 90 wider, so when it is switched on it stands out 45 beyond the
    // badge at each side.
    controller.shynny = &widgets::Image(b, "Shine", "Star", Color(1, 0.95f, 0.6f, 0.85f), CENTRE, {-270, 0},
                                        {300, 300}).gameObject();
    controller.shynny->SetActive(false);
    // The badge's own size, moved 6 right and 10 down, so that a crescent of the darker orange
    // shows at its edge.
    controller.multiplierShadow =
        &widgets::Image(b, "Badge Shadow", "Circle", DEEP_ORANGE, CENTRE, {-264, -10}, {210, 210});
    controller.multiplierImage = &widgets::Image(b, "Badge", "Circle", RESULT_ORANGE, CENTRE, {-270, 0}, {210, 210});
    engine::Text& multiplier = Bold(b, "Multiplier Text", "x3", 104, WHITE, {-270, 0}, {210, 140});
    multiplier.shadow = true;
    controller.multiplierText = &multiplier;

    CoinPile(b, "Coins", {{250, 62}, {300, 50}, {275, 82}}, 58);
    // A pyramid of three, two and one: the upper coins sit halfway between those beneath them,
    // such as 260 between 230 and 290.
    CoinPile(b, "Coins Mountain", {{230, 40}, {290, 40}, {350, 40}, {260, 78}, {320, 78}, {290, 114}}, 66);
    // CoinPile returns nothing, so the piles are looked up by name among the button's children.
    // The strings must match the two calls above exactly, since what Find returns is used at once.
    controller.coins = &b.transform().Find("Coins")->gameObject();
    controller.coinsMountain = &b.transform().Find("Coins Mountain")->gameObject();
    // The two piles cover the same corner of the button, so just the small one is left on at the
    // start.
    controller.coinsMountain->SetActive(false);

    engine::Text& amount = Bold(b, "Reward Text", "+381", 96, WHITE, {40, 52}, {380, 120});
    amount.shadow = true;
    controller.rewardText = &amount;
    // One unit in size, so it marks a place beside the amount and is hardly seen. The controller
    // needs its transform, not its picture.
    controller.coinPlaceholder = &widgets::Image(b, "Reward Coin", "Coin", GOLD, CENTRE, {-110, 52}, {1, 1}).transform();
    // Compared with where the texts are built, the multiplier goes up by 8 and grows to 1.15, and
    // the reward goes 30 left and 4 up and grows to 1.1.
    controller.targetTextTransform = &Spot(b, "Large Multiplier Spot", {-270, 8}, 1.15f);
    controller.rewardTextNewTransform = &Spot(b, "Large Reward Spot", {10, 56}, 1.1f);
    controller.multiplySprite = engine::Sprite::Get("Star");
    return controller;
}

// The smaller button under the multiplier. As with MultiplierButton, the controller comes back
// without its `screens`, which Build fills in.
NoThanksController& PlainRewardButton(engine::GameObject& group) {
    engine::Button& button = widgets::Button(group, "Reward Button", "", BLUE, CENTRE, {0, -150}, {540, 150});
    engine::GameObject& b = button.gameObject();
    auto& controller = *b.AddComponent<NoThanksController>();
    controller.button = &button;
    engine::Text& amount = Bold(b, "Money Text", "+20", 76, WHITE, {-40, 0}, {320, 120});
    amount.shadow = true;
    controller.moneyText = &amount;
    controller.coinPlaceholder = &widgets::Image(b, "Coin", "Coin", GOLD, CENTRE, {150, 0}, {96, 96}).transform();
    // Turns off the animation's colour change, as on the sell and lose buttons, so the button
    // keeps the colour it was built with.
    b.AddComponent<ButtonAnimation>()->changeColor = false;
    return controller;
}

// Adds neither a text key nor a click: the caller wraps the result in Localised and wires onClick
// itself.
engine::Button& LoseButton(engine::GameObject& group, const char* name, const char* label, Color color,
                           Vector2 at, Vector2 size, float fontSize) {
    engine::Button& button = widgets::Button(group, name, label, color, CENTRE, at, size, fontSize);
    button.gameObject().AddComponent<ButtonAnimation>()->changeColor = false;
    return button;
}

// An empty parent with the two poppers under it, so hanging the shower on the camera takes both
// along at their offsets.
engine::GameObject& ConfettiShower(engine::Scene& scene) {
    engine::GameObject& shower = *engine::GameObject::Create("Confetti Shower", scene);
    // Two party poppers at the bottom corners of the view, aimed up and inward.
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject& popper = *engine::GameObject::Create(side < 0 ? "Popper Left" : "Popper Right", scene);
        // Parented before it is placed, so the position and rotation that follow count from the
        // shower and not from the world.
        popper.transform().SetParent(&shower.transform(), false);
        popper.transform().SetLocalPosition({side * 3.2f, -3.5f, 8});
        // The second angle turns the poppers toward each other: the left one, side = -1, gets 25
        // and the right one gets -25.
        popper.transform().SetLocalRotation(engine::Euler(-70, -side * 25, 0));
        auto& system = *popper.AddComponent<engine::ParticleSystem>();
        particles::Confetti(system);
        // Set after the confetti look has been applied, so it holds whatever that look sets. The
        // burst then waits until something plays it.
        system.playOnAwake = false;
    }
    return shower;
}

// One inactive coin that UIManager holds as its coinPrefab. It takes no touches, so a coin in
// flight cannot block a button under it.
engine::GameObject& CoinTemplate(engine::GameObject& canvas) {
    engine::Image& coin = widgets::Image(canvas, "Flying Coin", "Coin", GOLD, CENTRE, {0, 0}, {84, 84});
    coin.raycastTarget = false;
    coin.gameObject().SetActive(false);
    return coin.gameObject();
}

// The one screen built here that is left active, so it already covers the scene when the level
// opens. The colour is fully opaque; its Image goes to UIManager as loadingScreen.
engine::Image& Cover(engine::Scene& scene) {
    engine::GameObject& canvas = widgets::Canvas(scene, "Cover Canvas", COVER_ORDER);
    engine::GameObject& object = widgets::Fill(canvas, "Loading Screen").gameObject();
    auto& cover = *object.AddComponent<engine::Image>();
    cover.color = {0.3f, 0.56f, 0.95f, 1};
    return cover;
}

}  // namespace

// Both `screens` and the returned struct hold plain pointers to objects the scene was given, so
// neither should be used once that scene is gone. The two button controllers and the lose buttons
// also keep the address of `screens`.
ResultPanels ResultPanels::Build(engine::Scene& scene, UIManager& screens) {
    ResultPanels panels;
    engine::GameObject& canvas = widgets::Canvas(scene, "Results", RESULTS_ORDER);
    // The panels' content is some 1600 units tall: fitting that height rather than the whole 1920 keeps
    // every portrait phone as it was and shows the panels a fifth larger in a landscape window.
    canvas.GetComponent<engine::Canvas>()->referenceResolution = {1080, PANEL_HEIGHT};
    panels.canvas = &canvas;
    screens.screenRoot = &canvas;

    // The backdrop dims the course but not the HUD over it, so the coin counter the claims fly to stays bright.
    engine::GameObject& backdropCanvas = widgets::Canvas(scene, "Results Backdrop", BACKDROP_ORDER);
    engine::GameObject& fader = widgets::Fill(backdropCanvas, "Background Fader").gameObject();
    // The manager gets the Image, while it is the object around it that is switched off. Showing
    // the backdrop therefore takes SetActive on the object as well as a visible colour.
    auto& backdrop = *fader.AddComponent<engine::Image>();
    backdrop.color = {0.05f, 0.06f, 0.14f, 0.72f};
    fader.SetActive(false);
    screens.backgroundFader = &backdrop;

    engine::GameObject& win = widgets::Fill(canvas, "Win Results Panel").gameObject();
    engine::RectTransform& winHeader =
        Header(win, "Win Header", CENTRE, {0, 470}, {"AWESOME!", "AWESOME"}, {"LEVEL COMPLETE", "LEVEL_COMPLETED"},
               RESULT_ORANGE, DEEP_ORANGE);
    Stars(winHeader.gameObject());
    // Switched off apart from the panel, as are the three reward buttons. Turning on the win panel
    // alone shows none of them, so each can appear in its own time or stay away.
    winHeader.gameObject().SetActive(false);
    // Measured from the group's centre, the multiplier spans 245 to -25, the plain reward -75 to
    // -225 and the sell button -255 to -365, so the gaps are 50 and 30.
    engine::GameObject& rewards = ButtonGroup(win, "Reward Buttons").gameObject();
    panels.multiplier = &MultiplierButton(rewards);
    panels.plainReward = &PlainRewardButton(rewards);
    // Set here because the two builders know nothing of the screen manager. It has to happen
    // before either button is shown and pressed.
    panels.multiplier->screens = &screens;
    panels.plainReward->screens = &screens;
    panels.multiplier->gameObject().SetActive(false);
    panels.plainReward->gameObject().SetActive(false);
    // A special level's creature may be sold instead (the clients' bids are a panel of their own).
    panels.sell = &widgets::Localised(
        widgets::Button(rewards, "Sell Button", "SELL IT", ORANGE, CENTRE, {0, -310}, {440, 110}, 56), "OFFER_SELL_IT");
    panels.sell->gameObject().AddComponent<ButtonAnimation>()->changeColor = false;
    panels.sell->gameObject().SetActive(false);
    // UIManager gets the object to show or hide it. No click is wired here: the button itself goes
    // out in `panels.sell` for the caller to connect.
    screens.sellButton = &panels.sell->gameObject();
    win.SetActive(false);
    screens.winResultsPanel = &win;
    screens.winHeader = &winHeader;
    screens.rewardMultiplierButton = &panels.multiplier->gameObject();
    screens.rewardButton = &panels.plainReward->gameObject();

    engine::GameObject& lose = widgets::Fill(canvas, "Lose Results Panel").gameObject();
    // Anchored to the top, where the win header is anchored to the centre, so its distance from
    // the centred buttons changes with the canvas height.
    engine::RectTransform& loseHeader =
        Header(lose, "Lose Header", TOP, {0, -330}, {"OH NO!", "OH_NO"}, {"LEVEL FAILED", "LEVEL_FAILED"}, RED,
               Color(0.6f, 0.1f, 0.16f, 1));
    // Hung under the header, so a short screen cannot slide the two together.
    widgets::Image(loseHeader.gameObject(), "Lost Skull", "Skull", Color(1, 1, 1, 0.9f), CENTRE, {0, -330},
                   {260, 260});
    engine::GameObject& choices = ButtonGroup(lose, "Lose Buttons").gameObject();
    // Unlike the win buttons, retry and restart keep their own objects active, so they show as
    // soon as the lose panel does. Their clicks go straight to UIManager.
    panels.retry = &widgets::Localised(
        LoseButton(choices, "Retry Button", "TRY AGAIN", GREEN, {0, 110}, {760, 200}, 84), "TRY_AGAIN");
    panels.restart =
        &widgets::Localised(LoseButton(choices, "Lose Restart Button", "RESTART", SLATE, {0, -130}, {460, 130}, 60),
                            "RESTART");
    panels.retry->onClick.AddPersistentListener(&screens, &UIManager::OnRetryGame);
    panels.restart->onClick.AddPersistentListener(&screens, &UIManager::OnRestartGame);
    lose.SetActive(false);
    screens.loseResultsPanel = &lose;
    screens.loseHeader = &loseHeader;

    screens.coinPrefab = &CoinTemplate(canvas);
    screens.loadingScreen = &Cover(scene);
    panels.confettiShower = &ConfettiShower(scene);
    return panels;
}

}  // namespace game
