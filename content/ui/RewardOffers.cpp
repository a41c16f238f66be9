/*
 * Builds three offers made on top of the results: progress toward a new weapon with its
 * keep-or-lose card, the loot of a boss, and the clients' bids for a creature. Each has a canvas
 * of its own and a root object that carries both the controller and everything it shows, and that
 * root is switched off at the end. The controllers are given pointers to the labels, pictures and
 * buttons they work with. Only the sell offer has its clicks wired here; the other two controllers
 * receive their buttons unconnected.
 */
#include "content/ui/RewardOffers.h"

#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCues.h"
#include "game/rewards/BossLootController.h"
#include "game/rewards/KeepOrLooseController.h"
#include "game/rewards/LootButtonController.h"
#include "game/rewards/OffersManager.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color GOLD{1.0f, 0.78f, 0.2f, 1};
constexpr Color DIM{0, 0, 0, 0.6f};
constexpr Color SILHOUETTE{0.16f, 0.18f, 0.26f, 0.35f};

// Over the result panels (50) they are offered on, under the chest room and the coin counter.
constexpr int OFFERS_ORDER = 52;
// The results' own canvas height: the bar sits between their header and buttons on every screen.
constexpr float RESULTS_HEIGHT = 1600;

// The object is named "Title" whatever the text, and one card can hold several, so a lookup by
// name cannot tell them apart. Keep the returned reference instead.
engine::Text& Title(GameObject& parent, const std::string& text, float size, Vector2 position, Vector2 box) {
    engine::Text& title = widgets::Label(parent, "Title", text, size, INK, CENTRE, position, box);
    title.bold = true;
    return title;
}

engine::Image& Card(GameObject& parent, Vector2 position, Vector2 size) {
    engine::Image& card = widgets::Image(parent, "Card", "RoundedRect", WHITE, CENTRE, position, size);
    card.type = engine::Image::Type::Sliced;
    return card;
}

// A green video button with the video sign on its left.
engine::Button& VideoButton(GameObject& parent, const std::string& name, const std::string& label,
                            Vector2 position) {
    engine::Button& button = widgets::Button(parent, name, label, GREEN, CENTRE, position, {560, 160}, 68);
    widgets::LeftIcon(button, "Video Icon", "Video", 75, 90);
    return button;
}

// The box is square, and preserveAspect stops a longer sprite, such as a weapon, from being
// stretched to fill it. The picture takes no touches.
engine::Image& Picture(GameObject& parent, const std::string& name, Color color, Vector2 position, float size) {
    engine::Image& picture = widgets::Image(parent, name, "Square", color, CENTRE, position, Vector2(size));
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    return picture;
}

// The controller sits on the root that is switched off below, so the root must be turned on for
// anything here to show. The bar and the offer card under it keep their own active flags on.
KeepOrLooseController& BuildUnlockProgress(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Unlock Progress Canvas", OFFERS_ORDER);
    // The same units as the result canvas, as the bar is fitted between parts of that one. With
    // another height the two would scale differently and the bar would slide over the header or
    // the buttons.
    canvas.GetComponent<engine::Canvas>()->referenceResolution = {1080, RESULTS_HEIGHT};
    GameObject& root = widgets::Fill(canvas, "Unlock Progress").gameObject();
    auto& controller = *root.AddComponent<KeepOrLooseController>();
    controller.OnFillStarted.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::UnlockBarFilling);

    // The bar: the next weapon's picture filling up from the bottom, between the win header's caption (its
    // bottom at 280) and the reward buttons (their top at 15 when the banner lifts them).
    engine::Image& card = Card(root, {0, 148}, {460, 250});
    // At 148 and 250 tall, the bar spans 23 to 273, between 15 and 280. The 15 is the lifted group
    // at -230, plus the multiplier button's 110, plus half its height, 135. Moving either panel's
    // parts means working this out again.
    GameObject& bar = card.gameObject();
    bar.name = "Progress Panel";
    widgets::Localised(Title(bar, "NEW WEAPON", 46, {0, 90}, {440, 60}), "NEW_WEAPON");
    // The same place and size as the fill, so the coloured part covers its own outline exactly and
    // the rest stays a faint shape.
    engine::Image& background = Picture(bar, "Silhouette", SILHOUETTE, {0, -2}, 120);
    engine::Image& fill = Picture(bar, "Fill", WHITE, {0, -2}, 120);
    fill.color = GOLD;
    // Vertical from origin 0 uncovers the picture from the bottom edge: at a fill of 0.5 the lower
    // 60 of its 120 units are gold and the silhouette shows above.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Vertical;
    fill.fillOrigin = 0;
    // A tight fit: the title ends at 60, the picture spans 58 to -62, and this label runs from -64
    // to -120 in a card that ends at -125.
    engine::Text& percent = Title(bar, "0%", 46, {0, -92}, {400, 56});
    controller.progressPanel = &bar;
    controller.backgroundImage = &background;
    controller.fillImage = &fill;
    controller.completionText = &percent;

    // The offer at 100 %.
    GameObject& offer = widgets::Fill(root, "Keep Or Loose Panel").gameObject();
    offer.AddComponent<engine::Image>()->color = DIM;
    GameObject& offerCard = Card(offer, {0, 60}, {860, 1080}).gameObject();
    widgets::Localised(Title(offerCard, "GET IT OR LOSE IT!", 76, {0, 440}, {820, 110}), "GET_IT_OR_LOSE_IT");
    widgets::Image(offerCard, "Glow", "Circle", Color(1.0f, 0.85f, 0.3f, 0.35f), CENTRE, {0, 140}, Vector2(420))
        .raycastTarget = false;
    engine::Image& reward = Picture(offerCard, "Reward", INK, {0, 140}, 300);
    controller.rewardImage = &reward;
    engine::Button& getIt = widgets::Localised(VideoButton(offerCard, "Get It Button", "GET IT", {0, -200}), "GET_IT");
    engine::Button& decline =
        widgets::Localised(widgets::Button(offerCard, "Lose It Button", "Lose it", GREY, CENTRE, {0, -390}, {380, 110}, 48),
                           "LOSE_IT");
    engine::Text& loader =
        widgets::Localised(
            widgets::Label(offerCard, "Video Loading", "Video on its way...", 36, GREY, CENTRE, {0, -90}, {600, 60}),
            "VIDEO_LOADING");
    controller.KeepOrLoosePanel = &offer;
    // The decline button is given twice, as an object to show or hide and as a Button to listen
    // to. The loader, despite the field's name, is a line of text.
    controller.getItButton = &getIt.gameObject();
    controller.noThanksButton = &decline.gameObject();
    controller.noThanksButtonComponent = &decline;
    controller.loaderImage = &loader.gameObject();
    root.SetActive(false);
    return controller;
}

// Keeps the canvas height that widgets::Canvas sets, because its centred card does not have to
// line up with anything on the result panels.
BossLootController& BuildBossLoot(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Boss Loot Canvas", OFFERS_ORDER);
    GameObject& root = widgets::Fill(canvas, "Boss Loot").gameObject();
    root.AddComponent<engine::Image>()->color = DIM;
    auto& controller = *root.AddComponent<BossLootController>();
    GameObject& card = Card(root, {0, 60}, {860, 1080}).gameObject();
    widgets::Localised(Title(card, "BOSS LOOT!", 90, {0, 440}, {820, 120}), "BOSS_LOOT");
    widgets::Image(card, "Glow", "Circle", Color(1.0f, 0.85f, 0.3f, 0.35f), CENTRE, {0, 140}, Vector2(420))
        .raycastTarget = false;
    // The icon and the amount lie over the same spot, so with both switched on one would cover the
    // other. The controller holds a pointer to each.
    engine::Image& icon = Picture(card, "Loot Icon", WHITE, {0, 140}, 300);
    icon.color = INK;
    engine::Text& amount = widgets::Label(card, "Loot Amount", "", 120, GOLD, CENTRE, {40, 140}, {600, 200});
    amount.bold = true;
    amount.outline = true;
    // A child of the amount, so the coin is shown and hidden along with the number and needs no
    // pointer of its own.
    widgets::Image(amount.gameObject(), "Coin", "Coin", WHITE, {0, 0.5f}, {20, 0}, Vector2(130)).raycastTarget =
        false;
    engine::Button& getIt = widgets::Localised(VideoButton(card, "Claim Loot Button", "CLAIM", {0, -200}), "CLAIM");
    // Sits on the claim button's object and takes the amount's transform as its money position, so
    // the place follows the label if that is moved.
    auto& coins = *getIt.gameObject().AddComponent<LootButtonController>();
    coins.moneyPosition = &amount.transform();
    engine::Button& decline =
        widgets::Localised(widgets::Button(card, "Leave Loot Button", "No thanks", GREY, CENTRE, {0, -390}, {380, 110}, 48),
                           "NO_THANKS");
    controller.itemIcon = &icon;
    controller.lootQuantityText = &amount;
    controller.getItButton = &getIt;
    controller.noThanksButton = &decline;
    controller.lootButton = &coins;
    root.SetActive(false);
    return controller;
}

// Clients bid in turn for the creature of a special level's win; the player takes a bid or hears the next.
OffersManager& BuildSellOffer(engine::Scene& scene) {
    // The labels for the client's number, the value and the bid are built empty and handed to
    // OffersManager, which has to fill them before they say anything.
    GameObject& canvas = widgets::Canvas(scene, "Sell Offer Canvas", OFFERS_ORDER);
    GameObject& root = widgets::Fill(canvas, "Sell Offer").gameObject();
    root.AddComponent<engine::Image>()->color = DIM;  // the result panels under it take no taps
    auto& offers = *root.AddComponent<OffersManager>();
    GameObject& card = Card(root, {0, 60}, {860, 1080}).gameObject();
    widgets::Localised(Title(card, "SELL YOUR MONSTER", 58, {0, 440}, {820, 110}), "OFFER_TITLE");
    offers.clientNumberLabel = &Title(card, "", 52, {0, 330}, {600, 80});
    engine::Image& avatar =
        widgets::Image(card, "Client Avatar", "Client Hat", Color(0.98f, 0.62f, 0.32f, 1), CENTRE, {0, 150},
                       Vector2(260));
    avatar.raycastTarget = false;
    offers.avatarFrame = &avatar;
    // The list keeps this order, and its first sprite is the one the avatar is built with. Each
    // name must be a sprite that Sprite::Get knows.
    for (const char* sprite : {"Client Hat", "Client Cap", "Client Buns"})
        offers.avatars.push_back(engine::Sprite::Get(sprite));
    engine::Text& worth = Title(card, "", 40, {0, -20}, {700, 60});
    // Title builds its text in the ink colour, so the value and the bid are recoloured afterwards.
    worth.color = GREY;
    offers.estimatedValueLabel = &worth;
    engine::Text& bid = Title(card, "", 110, {0, -120}, {600, 140});
    bid.color = GOLD;
    bid.outline = true;
    offers.offerAmountLabel = &bid;
    widgets::Localised(widgets::Button(card, "Accept Offer Button", "SELL", GREEN, CENTRE, {0, -280}, {560, 150}, 68),
                       "OFFER_ACCEPT")
        .onClick.AddPersistentListener(&offers, &OffersManager::OnAcceptOfferPress);
    engine::Button& next =
        widgets::Localised(widgets::Button(card, "Next Offer Button", "NEXT CLIENT", BLUE, CENTRE, {0, -430}, {440, 120}, 52),
                           "OFFER_NEXT");
    next.onClick.AddPersistentListener(&offers, &OffersManager::OnNextOfferPress);
    // Besides the click wired above, the manager gets the button itself, so it can change it,
    // unlike the accept button, of which it holds no pointer.
    offers.nextOfferButton = &next;
    offers.offerPanel = root.GetComponent<engine::RectTransform>();
    root.SetActive(false);
    return offers;
}

}  // namespace

// The three roots start hidden and their canvases share one order, so that order does not say
// which would lie on top if two were shown together. The pointers refer to components in the scene
// and are valid as long as those are.
RewardOffers RewardOffers::Build(engine::Scene& scene) {
    RewardOffers offers;
    offers.unlockProgress = &BuildUnlockProgress(scene);
    offers.bossLoot = &BuildBossLoot(scene);
    offers.sellOffer = &BuildSellOffer(scene);
    return offers;
}

}  // namespace game
