/*
 * Builds the chest prize screens, the HUD's key strip and a coin template in code. Both room
 * builders follow one path: create a canvas, put the room component on it, build the widgets while
 * storing pointers to them in the component's fields, then hide the screen. The component sits on
 * the canvas, not on the screen, so hiding the screen leaves its own object active. The large room
 * keeps one hidden chest as a template, while the basic room creates its chests at once and lists
 * them in its component.
 */
#include "content/ui/ChestRoom.h"

#include <string>

#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/audio/SoundCues.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/ChestItemUltimate.h"
#include "game/rewards/ChestSystem.h"
#include "game/rewards/ChestSystemUltimate.h"
#include "game/rewards/KeyPanelController.h"

namespace game::ChestRoom {
namespace {

// Any prize but coins rings out higher.
void ChestOpenedCue(SoundCues& cues, PrizeType prize) { cues.ChestOpened(prize != PrizeType::MONEY); }

using namespace ui;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Colours particular to these screens. WHITE, INK, GREEN and CLEAR, like the anchors CENTRE, TOP
// and TOP_LEFT, are not defined here but come in through the ui namespace.
constexpr Color BACKDROP{0.09f, 0.07f, 0.2f, 1};
constexpr Color CARD{0.27f, 0.2f, 0.52f, 1};
constexpr Color CHEST_CARD{0.42f, 0.3f, 0.75f, 1};
constexpr Color OPEN_CARD{1.0f, 0.96f, 0.86f, 1};
constexpr Color GOLD{1.0f, 0.8f, 0.2f, 1};
constexpr Color CHEST_WOOD{0.72f, 0.45f, 0.22f, 1};
constexpr Color WEAPON_BLUE{0.2f, 0.45f, 0.95f, 1};  // as the weapon buttons
constexpr Color MUTED{0.75f, 0.72f, 0.88f, 1};
// Dark and less than half opaque: tints the key sprite into the empty place that a GOLD key later
// fills.
constexpr Color SLOT{0.12f, 0.1f, 0.2f, 0.45f};

// Above the save-me popup, the rate prompt and the result panels it opens over; the coin counter stays above
// it.
constexpr int ROOM_ORDER = 55;
// The grid, the row and both kinds of chest derive their sizes from this, but the pictures inside
// a chest have fixed sizes and would need adjusting with it.
constexpr float CELL = 270;  // canvas units of a chest

// Places a tinted sprite about its parent's centre. It ignores taps, so a picture lying over a
// button does not swallow the press meant for the button beneath.
engine::Image& Picture(GameObject& parent, const std::string& name, const char* sprite, Color color,
                       Vector2 position, Vector2 size) {
    engine::Image& image = widgets::Image(parent, name, sprite, color, CENTRE, position, size);
    image.raycastTarget = false;
    return image;
}

// Sliced drawing stretches the middle of the rounded sprite and keeps its corners in shape, so one
// sprite serves cards of different proportions. Like Picture it ignores taps, but the caller
// chooses the anchor.
engine::Image& Card(GameObject& parent, const std::string& name, Color color, Vector2 anchor,
                    Vector2 position, Vector2 size) {
    engine::Image& card = widgets::Image(parent, name, "RoundedRect", color, anchor, position, size);
    card.type = engine::Image::Type::Sliced;
    card.raycastTarget = false;
    return card;
}

// Labels start centred with a shadow. Callers that want otherwise change the returned label, as
// the coin amount does by dropping the shadow and the large room's title by moving to the top.
engine::Text& Bold(GameObject& parent, const std::string& name, const std::string& text, float size,
                   Color color, Vector2 position, Vector2 box) {
    engine::Text& label = widgets::Label(parent, name, text, size, color, CENTRE, position, box);
    label.bold = true;
    label.shadow = true;
    return label;
}

// The component goes on the label's own object, so the label has to be built first; the wording
// passed to Bold is just its starting text.
void Localise(engine::Text& label, const char* key) {
    label.gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey(key);
}

// The coins of a prize: a coin and its amount.
GameObject& CoinsPrize(GameObject& parent, const std::string& name, float scale, engine::Text*& amount) {
    // The scale multiplies offsets and sizes alike, so the layout keeps its proportions. At scale
    // 1 the coin, 120 high about y 24, ends at -36, and the amount's box, 70 high about -70,
    // begins at -35. The label comes back through the reference parameter and starts empty, for
    // the owner of the panel to fill in.
    GameObject& panel = widgets::Rect(parent, name, CENTRE, {0, 0}, Vector2(200) * scale).gameObject();
    Picture(panel, "Coin", "Coin", GOLD, {0, 24 * scale}, Vector2(120 * scale));
    amount = &Bold(panel, "Amount", "", 56 * scale, INK, {0, -70 * scale}, {240 * scale, 70 * scale});
    amount->shadow = false;
    return panel;
}

// Builds one hidden chest and records its parts in the item, for the room to use as its
// chestPrefab. The outer object holds the tap area, the button and the item; what the player sees
// hangs under Body. That split lets Body be shaken without moving the cell that the grid has
// placed.
ChestItemUltimate& LargeChestTemplate(GameObject& room) {
    GameObject& chest = widgets::Rect(room, "Chest Template", CENTRE, {0, 0}, Vector2(CELL)).gameObject();
    chest.AddComponent<engine::Image>()->color = CLEAR;  // the tap area
    auto& button = *chest.AddComponent<engine::Button>();
    // Keeps the chest at full colour when its button is disabled, instead of greying it out.
    button.disabledTint = WHITE;
    auto& item = *chest.AddComponent<ChestItemUltimate>();
    engine::RectTransform& body = widgets::Fill(chest, "Body");
    item.shakeRoot = &body;
    GameObject& b = body.gameObject();
    item.backgroundBG = &Card(b, "Background", CHEST_CARD, CENTRE, {0, 0}, Vector2(CELL - 10));
    Picture(b, "Glow", "Circle", Color(1, 0.85f, 0.4f, 0.18f), {0, 10}, Vector2(210));
    item.chestImage = &Picture(b, "Chest", "Chest", CHEST_WOOD, {0, 8}, Vector2(200));
    item.lockImage = &Picture(b, "Lock", "Lock", GOLD, {0, -36}, Vector2(74));

    // Same size and centre as Background, so the chest keeps its outline when the reward takes the
    // place of the closed look.
    engine::Image& open = Card(b, "Reward", OPEN_CARD, CENTRE, {0, 0}, Vector2(CELL - 10));
    GameObject& reward = open.gameObject();
    Picture(reward, "Shine", "Circle", Color(1, 0.85f, 0.3f, 0.35f), {0, 12}, Vector2(220));
    // CoinsPrize needs a plain pointer variable to write to; the result is then handed to the
    // item's field.
    engine::Text* amount = nullptr;
    item.coinsPanel = &CoinsPrize(reward, "Coins Panel", 1, amount);
    item.coinsAmountText = amount;
    // The coin, skin and colour faces share the same spot, so each starts hidden on its own.
    // Showing the reward card alone therefore shows no prize: the matching face has to be switched
    // on too.
    item.coinsPanel->SetActive(false);
    GameObject& skin = widgets::Rect(reward, "Skin Panel", CENTRE, {0, 0}, Vector2(200)).gameObject();
    Picture(skin, "Disc", "Circle", WEAPON_BLUE, {0, 0}, Vector2(180));
    item.skinIcon = &Picture(skin, "Icon", "Sword", WHITE, {0, 0}, Vector2(120));
    item.skinPanel = &skin;
    skin.SetActive(false);
    item.colorPanelPreview = &Picture(reward, "Color", "Circle", WHITE, {0, 0}, Vector2(150));
    item.colorPanelPreview->gameObject().SetActive(false);
    reward.SetActive(false);
    item.rewardContent = &reward;
    // Hidden last, with the whole chest built and wired, so the template itself does not appear on
    // the screen. A copy that should be seen has to be activated.
    chest.SetActive(false);
    return item;
}

// Fills the card above the grid. The icon, the amount and the colour blob overlap in the middle
// and are left active here, so choosing which one shows is up to the room, through the pointers
// stored below.
void BuildBestPrize(GameObject& screen, ChestSystemUltimate& room) {
    engine::Image& card = Card(screen, "Best Prize", CARD, TOP, {0, -320}, {560, 230});
    GameObject& c = card.gameObject();
    // The positive y lifts the ribbon above the card's top edge, so it overlaps the border instead
    // of lying inside.
    engine::Image& ribbon = Card(c, "Ribbon", GOLD, TOP, {0, 30}, {380, 76});
    Localise(Bold(ribbon.gameObject(), "Label", "BEST PRIZE", 44, WHITE, {0, 0}, {380, 76}), "BEST_PRIZE");
    // Under the ribbon, not over its label.
    Picture(c, "Halo", "Circle", WEAPON_BLUE, {0, -30}, Vector2(180));
    room.bestPrizeIcon = &Picture(c, "Icon", "Sword", WHITE, {0, -30}, Vector2(130));
    engine::Text& amount = Bold(c, "Amount", "", 84, GOLD, {40, -20}, {300, 110});
    // Made a child of the amount, so hiding the amount's object hides the coin as well. Its -150
    // counts from the label at x 40, which puts it at -110 on the card.
    Picture(amount.gameObject(), "Coin", "Coin", GOLD, {-150, 0}, Vector2(96));
    room.bestPrizeQuantityText = &amount;
    room.bestPrizeTexture = &Picture(c, "Color Blob", "Circle", WHITE, {0, -30}, Vector2(160));
    engine::Image& badge = Card(c, "New Color", Color(0.95f, 0.3f, 0.45f, 1), CENTRE, {170, 60}, {140, 60});
    Bold(badge.gameObject(), "Label", "NEW", 38, WHITE, {0, 0}, {140, 60});
    room.newColorIndicator = &badge.gameObject();
}

void BuildPreview(GameObject& screen, ChestSystemUltimate& room) {
    // The last prize won, beside the best prize.
    engine::Image& card = Card(screen, "Preview", Color(1, 1, 1, 0.12f), TOP, {410, -345}, {180, 180});
    GameObject& c = card.gameObject();
    room.previewImage = &Picture(c, "Icon", "Sword", WHITE, {0, 0}, Vector2(140));
    room.previewRawImage = &Picture(c, "Color", "Circle", WHITE, {0, 0}, Vector2(120));
    room.previewCoins = &Bold(c, "Coins", "", 48, GOLD, {0, 0}, {190, 80});
    // The colour preview is stored twice, as the image to change and as the object to show or
    // hide.
    room.rawTexture = &room.previewRawImage->gameObject();
    room.previewPanel = &c;
    c.SetActive(false);
}

void BuildKeys(GameObject& screen, ChestSystemUltimate& room) {
    engine::Image& panel = Card(screen, "Keys Panel", Color(0, 0, 0, 0.3f), CENTRE, {0, -580}, {560, 120});
    GameObject& p = panel.gameObject();
    // Keys step by 120 from -170: -170, -50, 70. The counter at 190 takes the next step, so a
    // fourth key image would land on top of it.
    for (size_t i = 0; i < room.keyImages.size(); ++i)
        room.keyImages[i] = &Picture(p, "Key " + std::to_string(i + 1), "Key", GOLD,
                                     {-170 + 120 * static_cast<float>(i), 0}, Vector2(110));
    engine::Text& count = Bold(p, "Keys Left", "3", 64, WHITE, {190, 0}, {140, 100});
    room.currentKeysText = &count;
    room.keysPanel = &p;
}

// Adds the offer of more keys and the way out, both hidden until the room shows them. The offer
// covers nearly the same place as the keys panel, y -595 against -580, so the two are meant to be
// shown in turn.
void BuildControls(GameObject& screen, ChestSystemUltimate& room) {
    engine::Button& video =
        widgets::Button(screen, "More Keys Button", "", GREEN, CENTRE, {0, -595}, {600, 150});
    GameObject& v = video.gameObject();
    Picture(v, "Video", "Video", WHITE, {-215, 0}, Vector2(96));
    Localise(Bold(v, "Label", "+3 KEYS", 58, WHITE, {0, 0}, {330, 120}), "MORE_KEYS");
    Picture(v, "Key", "Key", GOLD, {220, 0}, Vector2(90));
    // The listener holds the room's address. The room component lives on the canvas above this
    // button, so removing the canvas takes both away together.
    video.onClick.AddPersistentListener(&room, &ChestSystemUltimate::OnGetMoreKeysPress);
    room.rvButton = &v;
    v.SetActive(false);

    engine::Button& leave =
        widgets::Button(screen, "No Thanks Button", "", Color(1, 1, 1, 0.1f), CENTRE, {0, -755}, {420, 90});
    engine::Text& label = Bold(leave.gameObject(), "Label", "NO, THANKS", 44, MUTED, {0, 0}, {420, 100});
    label.shadow = false;
    Localise(label, "NO_THANKS");
    leave.onClick.AddPersistentListener(&room, &ChestSystemUltimate::ClosePanel);
    room.noThanksButton = &leave.gameObject();
    room.noThanksText = &label;
    leave.gameObject().SetActive(false);
    // An empty rectangle that draws nothing; it just marks a position, close to that of the leave
    // button, for the room to read.
    room.closePanelAlternativePosition =
        &widgets::Rect(screen, "Continue Position", CENTRE, {0, -750}, {10, 10});
}

}  // namespace

// Creates the full-screen room with its grid of chests and returns the component, with the screen
// still hidden. The component is added before the widgets because the helpers below write straight
// into its fields.
ChestSystemUltimate& BuildLargeRoom(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Chest Room", ROOM_ORDER);
    auto& room = *canvas.AddComponent<ChestSystemUltimate>();
    // The sound cues are looked up once, here, and the listener keeps that address; they are not
    // searched for again at each opening.
    room.OnChestOpened.AddPersistentListener(&SoundCues::InWorld(), &ChestOpenedCue);
    room.targetOriginalColor = GOLD;
    GameObject& screen = widgets::Fill(canvas, "Chest Screen").gameObject();
    screen.AddComponent<engine::Image>()->color = BACKDROP;  // also keeps taps off the level below
    Picture(screen, "Light", "Circle", Color(0.55f, 0.4f, 1, 0.16f), {0, 120}, Vector2(1300));
    engine::Text& title = Bold(screen, "Title", "OPEN THE CHESTS", 76, WHITE, {0, 0}, {1000, 110});
    // Bold anchors to the centre, so the title is placed again, this time measured from the top
    // edge.
    title.GetComponent<engine::RectTransform>()->Place(TOP, {0, -165}, {1000, 110});
    title.outline = true;
    Localise(title, "OPEN_CHESTS");
    BuildBestPrize(screen, room);
    BuildPreview(screen, room);

    // Three cells and the two gaps between them: 3 × 270 + 2 × 30 = 870 on each side. Centred at y
    // -50 it reaches down to -485, clear of the keys panel, whose top is at -520. The 60 here and
    // the spacing of 30 below must change together.
    engine::RectTransform& grid =
        widgets::Rect(screen, "Chest Grid", CENTRE, {0, -50}, {3 * CELL + 60, 3 * CELL + 60});
    auto& layout = *grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = Vector2(CELL);
    layout.spacing = {30, 30};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    room.chestGridTransform = &grid.transform();
    // The template hangs under the screen and not under the grid, so it is no child for the grid
    // to lay out.
    room.chestPrefab = &LargeChestTemplate(screen);

    BuildKeys(screen, room);
    BuildControls(screen, room);
    room.chestScreen = &screen;
    screen.SetActive(false);
    return room;
}

namespace {

// Builds one chest in place, at x within the row, and adds it to the room. Unlike the large room's
// chest it has no lock or colour face, but carries its own video button.
ChestItem& BasicChest(GameObject& row, ChestSystem& room, float x) {
    GameObject& chest = widgets::Rect(row, "Chest", CENTRE, {x, 0}, Vector2(CELL)).gameObject();
    chest.AddComponent<engine::Image>()->color = CLEAR;
    chest.AddComponent<engine::Button>()->disabledTint = WHITE;
    auto& item = *chest.AddComponent<ChestItem>();
    engine::RectTransform& body = widgets::Fill(chest, "Body");
    item.shakeRoot = &body;
    GameObject& b = body.gameObject();
    item.backgroundBG = &Card(b, "Background", CHEST_CARD, CENTRE, {0, 0}, Vector2(CELL - 10));
    // A child of the background, so hiding the background hides the chest picture too; the large
    // version instead hands its picture to the item separately.
    Picture(item.backgroundBG->gameObject(), "Chest", "Chest", CHEST_WOOD, {0, 8}, Vector2(200));
    engine::Image& open = Card(b, "Reward", OPEN_CARD, CENTRE, {0, 0}, Vector2(CELL - 10));
    engine::Text* amount = nullptr;
    item.coinsPanel = &CoinsPrize(open.gameObject(), "Coins Panel", 1, amount);
    item.coinsAmountText = amount;
    GameObject& skin =
        widgets::Rect(open.gameObject(), "Skin Panel", CENTRE, {0, 0}, Vector2(200)).gameObject();
    // Tinted INK, since there is no coloured disc behind it here and a white icon would fade into
    // the pale card.
    item.skinIcon = &Picture(skin, "Icon", "Sword", INK, {0, 0}, Vector2(160));
    item.skinPanel = &skin;
    item.rewardContent = &open.gameObject();
    open.gameObject().SetActive(false);
    // Anchored to the bottom middle of the chest, 10 units up, and hidden until it is offered. A
    // press goes to this chest's item, not to the room.
    engine::Button& video = widgets::Button(b, "Video Button", "", GREEN, {0.5f, 0}, {0, 10}, {200, 80});
    Picture(video.gameObject(), "Video", "Video", WHITE, {0, 0}, Vector2(60));
    video.onClick.AddPersistentListener(&item, &ChestItem::OnVideoButtonPress);
    item.videoButton = &video.gameObject();
    video.gameObject().SetActive(false);
    // Appended as built, so the room's list runs in the order of the calls: left to right in
    // BuildBasicRoom.
    room.chests.emplace_back(&item);
    return item;
}

}  // namespace

ChestSystem& BuildBasicRoom(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Basic Chest Room", ROOM_ORDER);
    auto& room = *canvas.AddComponent<ChestSystem>();
    room.OnChestOpened.AddPersistentListener(&SoundCues::InWorld(), &ChestOpenedCue);
    GameObject& screen = widgets::Fill(canvas, "Basic Chest Screen").gameObject();
    screen.AddComponent<engine::Image>()->color = BACKDROP;
    engine::Image& best = Card(screen, "Best Prize", CARD, TOP, {0, -250}, {560, 300});
    room.bestPrizeIcon = &Picture(best.gameObject(), "Icon", "Sword", WHITE, {0, -10}, Vector2(170));
    room.bestPrizeQuantityText = &Bold(best.gameObject(), "Amount", "", 84, GOLD, {0, -10}, {300, 110});
    // In this room the colour image that rawTexture refers to belongs to the best-prize card; the
    // large room keeps it in the preview panel.
    room.previewRawImage = &Picture(best.gameObject(), "Color Blob", "Circle", WHITE, {0, -10}, Vector2(170));
    room.rawTexture = &room.previewRawImage->gameObject();
    GameObject& row = widgets::Rect(screen, "Chests", CENTRE, {0, 0}, {3 * CELL + 60, CELL}).gameObject();
    // (i - 1) × 300 gives x -300, 0 and 300. The outer chests then end at ±435, exactly the edges
    // of the 870 wide row.
    for (int i = 0; i < 3; ++i) BasicChest(row, room, (static_cast<float>(i) - 1) * (CELL + 30));
    engine::Image& key = Picture(screen, "Free Key", "Key", GOLD, {0, -260}, Vector2(120));
    room.keyImage = &key;
    room.currentKeysText = &Bold(screen, "Keys Left", "", 60, WHITE, {120, -260}, {120, 90});
    engine::Image& preview = Card(screen, "Preview", Color(1, 1, 1, 0.12f), CENTRE, {0, -430}, {200, 200});
    room.previewImage = &Picture(preview.gameObject(), "Icon", "Sword", WHITE, {0, 0}, Vector2(140));
    room.previewCoins = &Bold(preview.gameObject(), "Coins", "", 48, GOLD, {0, 0}, {190, 80});
    room.previewPanel = &preview.gameObject();
    engine::Button& close = widgets::Button(screen, "Close Button", "", GREEN, CENTRE, {0, -680}, {420, 130});
    Localise(Bold(close.gameObject(), "Label", "CONTINUE", 56, WHITE, {0, 0}, {420, 130}), "CONTINUE");
    close.onClick.AddPersistentListener(&room, &ChestSystem::ClosePanel);
    // Hiding the screen also hides the preview, which, unlike the large room's, is not switched
    // off by itself.
    room.chestScreen = &screen;
    screen.SetActive(false);
    return room;
}

// Builds the strip of key slots at the top left of the given HUD canvas and returns its
// controller, which sits on the panel itself.
KeyPanelController& BuildKeyPanel(GameObject& hudCanvas) {
    // Narrow enough that a level title of three digits in the middle keeps clear of it.
    engine::Image& panel =
        Card(hudCanvas, "Key Panel", Color(0, 0, 0, 0.28f), TOP_LEFT, {24, -136}, {232, 84});
    GameObject& p = panel.gameObject();
    auto& keys = *p.AddComponent<KeyPanelController>();
    // Slots go to x -72, 0 and 72, each 66 wide, so three reach ±105 inside the panel's ±116. A
    // fourth would be centred at 144, outside it; raising kMaxKeys therefore means changing this
    // layout.
    for (int i = 0; i < KeyPanelController::kMaxKeys; ++i) {
        engine::Image& slot = Picture(p, "Key Slot " + std::to_string(i + 1), "Key", SLOT,
                                      {-72 + 72 * static_cast<float>(i), 0}, Vector2(66));
        keys.keyPlaceholders.emplace_back(&slot.gameObject());
    }
    // The hidden gold key is a template of the same size as a slot, so a copy placed on a slot
    // covers it exactly.
    engine::Image& icon = Picture(p, "Key Icon", "Key", GOLD, {0, 0}, Vector2(66));
    icon.gameObject().SetActive(false);
    keys.unlockedKeyPrefab = &icon.gameObject();
    return keys;
}

// Returns a hidden coin to serve as a template. It hangs under the given parent, so it goes when
// that parent is destroyed.
GameObject& BuildClaimCoin(GameObject& parent) {
    engine::Image& coin = Picture(parent, "Claim Coin", "Coin", GOLD, {0, 0}, Vector2(72));
    coin.gameObject().SetActive(false);
    return coin.gameObject();
}

}  // namespace game::ChestRoom
