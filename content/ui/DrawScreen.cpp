/*
 * Builds the drawing screen: a tray at the bottom with the sheet, colour column, ink gauge, weapon
 * row, phase buttons and rigging markers, plus the boss banner and the first-tap catcher above it.
 * BuildDrawScreen makes the canvas and passes the tray to one builder per piece. Each builder
 * stores pointers to its widgets in DrawManager or UIManager and connects their events, so those
 * two run the phases while this code only sets the starting state. Order matters throughout,
 * because later siblings lie over earlier ones and take the finger first. Some values are read
 * from DrawManager while building, so it has to be configured beforehand.
 */
#include "content/ui/DrawScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/templates/PremadeWeapons.h"
#include "content/ui/ShopItems.h"
#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/audio/SoundCues.h"
#include "game/creature/RiggingManager.h"
#include "game/drawing/DrawManager.h"
#include "game/drawing/Weapon.h"
#include "game/rewards/ColorButton.h"
#include "game/rewards/ColorShopModule.h"
#include "game/rewards/WeaponButton.h"
#include "game/screens/DrawBoard.h"
#include "game/screens/DrawZoneTouchArea.h"
#include "game/creature/MarkerButton.h"
#include "game/screens/PreviewWindow.h"
#include "game/screens/UIManager.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color TRAY{0.86f, 0.9f, 0.96f, 1};
constexpr Color ACCENT{0.27f, 0.55f, 1.0f, 1};
constexpr Color ERASE_RED{0.95f, 0.3f, 0.3f, 1};

// The draw zone, in canvas units of the 1080 × 1920 reference: the bottom 1460 units of the screen. The
// bottom 300 stay clear of the drawing panel: the weapon row goes there, above an ad banner's 160.
constexpr Vector2 ZONE_SIZE{1080, 1460};
// Offsets are from the top edge with y growing upwards, hence the minus. The row covers -20 to
// -140, which leaves 20 units before PANEL_TOP.
constexpr float HEADER_TOP = -20;  // the row of phase buttons
constexpr float HEADER_HEIGHT = 120;
constexpr float PANEL_TOP = -160;  // drawing panel, colour column and ink gauge start here
// The colour column starts at 20 and is 130 wide, so it ends at 150, 20 units before the sheet.
// The sheet ends at 170 + 810 = 980, which leaves the last 100 units for the ink gauge.
constexpr Vector2 PANEL_POSITION{170, PANEL_TOP};
constexpr Vector2 PANEL_SIZE{810, 1000};
constexpr float PALETTE_WIDTH = 130;
// Height of the guide's ground line above the panel's bottom: the outline's feet stand on it.
constexpr float GROUND_LINE_Y = 165;
constexpr float SWATCH = 96;  // colour button diameter
// Centre to centre: 96 of swatch and 20 of gap. The grid's spacing and the content height both
// derive from it.
constexpr float SWATCH_STEP = 116;
constexpr Vector2 WEAPON_BUTTON{170, 136};
// Leaves 20 units between buttons 170 wide.
constexpr float WEAPON_STEP = 190;

// Describes one button of the rigging row. The label is both the built-in caption and part of the
// object's name, while the key finds the translation, so the two can differ: the torso is labelled
// BODY but looked up as TORSO.
struct Marker {
    BodyPart part;
    const char* label;
    const char* key;  // of the texts table
    Color color;
};

engine::Image& Clear(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    return widgets::Image(parent, name, "Square", CLEAR, anchor, position, size);
}

// Covers the whole parent with an image that has no sprite. It exists to take touches: the back
// tap, the sheet's touch area and the first-tap catcher are made this way.
engine::Image& ClearFill(GameObject& parent, const std::string& name) {
    engine::RectTransform& rect = widgets::Fill(parent, name);
    auto& image = *rect.gameObject().AddComponent<engine::Image>();
    image.color = CLEAR;
    return image;
}

// Icons never take raycasts, so a press on the picture reaches the button beneath it.
engine::Image& Icon(GameObject& parent, const std::string& name, std::string_view sprite, Color color,
                    Vector2 position, Vector2 size) {
    engine::Image& icon = widgets::Image(parent, name, sprite, color, CENTRE, position, size);
    icon.raycastTarget = false;
    return icon;
}

engine::Text& BoldLabel(GameObject& parent, const std::string& name, const std::string& text, float size,
                        Vector2 anchor, Vector2 position, Vector2 box) {
    engine::Text& label = widgets::Label(parent, name, text, size, WHITE, anchor, position, box);
    label.bold = true;
    label.shadow = true;
    return label;
}

// A flat 3D sheet that a DrawBoard keeps under a panel.
GameObject& Board(engine::Scene& scene, const std::string& name) {
    GameObject& board = *GameObject::Create(name, scene);
    // The sheet is a scene object of its own, not a child of the canvas; the panel's DrawBoard
    // refers to it by pointer.
    board.AddComponent<engine::MeshFilter>()->sharedMesh =
        engine::Primitives::GetMesh(engine::PrimitiveType::Quad);
    auto material = engine::MakeMaterial(name, WHITE);
    // Unlit, so the scene's lights don't shade the paper and its colour stays even.
    material->lit = false;
    board.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    board.SetActive(false);
    return board;
}

// The drawing sheet uses 3.0 and the tray 3.2. Keep the two values apart, or both quads would
// share a plane.
void AddBoard(engine::Image& panel, GameObject& board, float depth) {
    auto& sync = *panel.gameObject().AddComponent<DrawBoard>();
    sync.board = &board;
    sync.depth = depth;
}

// T is deduced from both arguments and must come out the same. A method that the target's class
// only inherits therefore won't compile here without a cast.
template <class T>
void OnClick(engine::Button& button, T* target, void (T::*method)()) {
    button.onClick.AddPersistentListener(target, method);
}

// Makes a masked list that scrolls along one axis. The caller fills scroll.content and must pass
// the content's full size, as nothing here makes it grow with its children.
engine::ScrollRect& ScrollList(GameObject& list, Vector2 contentAnchor, Vector2 contentSize,
                               bool horizontal) {
    list.AddComponent<engine::RectMask2D>();
    auto& scroll = *list.AddComponent<engine::ScrollRect>();
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    engine::RectTransform& content = widgets::Rect(list, "Content", contentAnchor, {0, 0}, contentSize);
    scroll.content = &content;
    return scroll;
}

constexpr Color LOCK_SHADE{0.1f, 0.1f, 0.14f, 0.55f};
constexpr Color BADGE_RED{0.95f, 0.2f, 0.25f, 1};

// The lock over a locked item: a padlock, or the video sign for items that videos unlock.
GameObject& LockOverlay(GameObject& button, const ShopItem& item, Vector2 position, float size) {
    const bool video = item.unlockMethod == Unlock_Type::VIDEO;
    engine::Image& lock =
        Icon(button, "Lock", video ? "Video" : "Lock", WHITE, position, Vector2(size));
    // Starts hidden, as a lock is shown by its button. The colour column turns its locks on again,
    // because there the shade around the lock is what gets switched.
    lock.gameObject().SetActive(false);
    return lock.gameObject();
}

// The caption of a locked item: its price beside a coin, the videos left or why it is locked.
engine::Text& PriceCaption(GameObject& button, Vector2 position, Vector2 box, float fontSize) {
    engine::Text& caption = BoldLabel(button, "Price", "", fontSize, CENTRE, position, box);
    caption.outline = true;
    caption.shadow = false;
    // Reasons for a lock can be longer than a price; without wrapping they stay on one line.
    caption.wrap = false;
    // The coin is a child of the caption and is shown and hidden with it. Its centre lies a little
    // inside the left edge of the box: for a box 160 wide and size 34 that is -80 + 11.9 = -68.1.
    Icon(caption.gameObject(), "Coin", "Coin", WHITE, {-box.x / 2 + fontSize * 0.35f, 0}, Vector2(fontSize));
    caption.gameObject().SetActive(false);
    return caption;
}

// Copies the shared shop fields from the catalogue entry to the button, for colours and weapons
// alike. Later changes to the entry don't reach a button that is already built.
void Configure(ShopButton& button, const ShopItem& item) {
    button.itemName = item.itemName;
    button.unlockMethod = item.unlockMethod;
    button.price = item.price;
    button.videosToUnlock = item.videosToUnlock;
    button.unlockReasonText = item.unlockReasonText;
}

// "NEW" on an item unlocked elsewhere, copied onto its button once; `corner` in the button's units.
GameObject& Badge(GameObject& parent, const std::string& name, Vector2 corner) {
    engine::Image& badge = widgets::Image(parent, name, "Pill", BADGE_RED, CENTRE, corner, {84, 44});
    badge.type = engine::Image::Type::Sliced;
    badge.raycastTarget = false;
    widgets::Localised(BoldLabel(badge.gameObject(), "Label", "NEW", 28, CENTRE, {0, 0}, {84, 44}), "NEW");
    // Hidden until needed. Each shop has one badge, shared by its buttons.
    badge.gameObject().SetActive(false);
    return badge.gameObject();
}

// Builds one button per shop colour in a vertical list, with the selection ring and the badge
// around them. DrawManager's characterMaterial must be set before this runs, because the first
// swatch picks it up.
ColorShopModule& BuildColorColumn(GameObject& zone, DrawManager& draw) {
    engine::Image& background = widgets::Image(zone, "Colors Palette", "RoundedRect", WHITE, TOP_LEFT,
                                               {20, PANEL_TOP}, {PALETTE_WIDTH, PANEL_SIZE.y});
    background.type = engine::Image::Type::Sliced;
    GameObject& palette = background.gameObject();
    auto& shop = *palette.AddComponent<ColorShopModule>();
    const std::vector<ShopColor>& colors = ShopColors();
    // One step per colour plus 24 units for the margins. Eight colours need 952 units and fit the
    // view of 1000; ten need 1184 and scroll.
    const float contentHeight = static_cast<float>(colors.size()) * SWATCH_STEP + 24;
    engine::ScrollRect& scroll = ScrollList(palette, TOP, {PALETTE_WIDTH, contentHeight}, false);
    GameObject& content = scroll.content->gameObject();
    // Hidden colours leave no gap: the swatches shown are stacked from the top.
    GameObject& swatches =
        widgets::Rect(content, "Swatches", TOP, {0, 0}, {PALETTE_WIDTH, contentHeight}).gameObject();
    auto& stack = *swatches.AddComponent<engine::GridLayoutGroup>();
    stack.cellSize = Vector2(SWATCH);
    // The gap is the step less the swatch, 116 - 96 = 20, so the grid's rows repeat at the same
    // step that the content height counts on.
    stack.spacing = Vector2(0, SWATCH_STEP - SWATCH);
    stack.padding = {0, 0, 12, 0};
    stack.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    stack.constraintCount = 1;

    for (size_t i = 0; i < colors.size(); ++i) {
        const ShopColor& paint = colors[i];
        engine::Image& swatch =
            widgets::Image(swatches, paint.itemName, "Circle", paint.color, TOP,
                           {0, -12 - SWATCH / 2 - SWATCH_STEP * static_cast<float>(i)}, Vector2(SWATCH));
        swatch.gameObject().AddComponent<engine::Button>();
        // The item picture (a glossy highlight), the icon prizes show.
        Icon(swatch.gameObject(), "Shine", "Dot", Color(1, 1, 1, 0.35f), {-18, 18}, Vector2(30));
        auto& button = *swatch.gameObject().AddComponent<ColorButton>();
        button.OnLackOfMoney.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::NotEnoughCoins);
        // Hands the chosen brush to the drawing, together with the button's own object. Buttons
        // built here set usePaintColor, so they take the first branch unless that flag is changed
        // later.
        button.OnColorSelected.AddPersistentListener<DrawManager>(&draw, [](DrawManager& d, ColorButton& b) {
            if (b.usePaintColor)
                d.SetBrushColor(b.brushMaterial, b.paintColor, &b.gameObject());
            else
                d.SetBrushColor(b.brushMaterial, &b.gameObject());
        });
        Configure(button, paint);
        engine::Image& shade = Icon(swatch.gameObject(), "Shade", "Circle", LOCK_SHADE, {0, 0}, Vector2(SWATCH));
        // The lock is a child of the shade, and the shade is what the button knows as its
        // lockImage, so one switch shows both.
        GameObject& lock = LockOverlay(shade.gameObject(), paint, {0, 8}, 50);
        // LockOverlay returns it hidden. Without this line a locked colour would be darkened but
        // show no padlock.
        lock.SetActive(true);
        shade.gameObject().SetActive(false);
        button.lockImage = &shade.gameObject();
        button.priceText = &PriceCaption(swatch.gameObject(), {0, -32}, {120, 40}, 32);
        button.usePaintColor = true;
        button.paintColor = paint.color;
        // The first colour shares the character's own material when there is one; the others, or
        // the first without it, get a new material in their paint colour. Changing the shared
        // material therefore changes the first swatch's brush too.
        button.brushMaterial = i == 0 && draw.characterMaterial
                                   ? draw.characterMaterial
                                   : engine::MakeMaterial(paint.itemName, paint.color);
    }
    // Over the swatches, moving with them.
    constexpr float RING = SWATCH + 22;
    // A child of the content rather than of the swatches: it scrolls with the colours, but the
    // grid doesn't treat it as one more cell.
    engine::Image& outline = widgets::Image(content, "Selection Outline", "Ring", INK, TOP_LEFT,
                                            {(PALETTE_WIDTH - SWATCH) / 2, -12}, Vector2(RING));
    outline.raycastTarget = false;
    // The stack places its swatches by their top left corner; the selection moves the ring's pivot there,
    // so the pivot sits where a swatch's corner lies inside the ring.
    auto& ring = *outline.gameObject().GetComponent<engine::RectTransform>();
    // The ring is 118 wide and the swatch 96, so the ring stands out by 11 on each side. The pivot
    // becomes 11 / 118 = 0.093 from the left and 0.907 from the bottom. Set on a swatch's top left
    // corner, the ring then surrounds the swatch evenly.
    ring.pivot = {(RING - SWATCH) / 2 / RING, 1 - (RING - SWATCH) / 2 / RING};
    draw.colorSelectionOutline = &ring;
    draw.colorsPalette = &palette;
    // Inside the column's view: the column is the screen's left edge.
    GameObject& badge = Badge(palette, "Color Badge", {14, 40});
    // The search includes inactive buttons, so hidden colours get the badge as well.
    for (ColorButton* button : palette.GetComponentsInChildren<ColorButton>(true)) button->newItemBadge = &badge;
    return shop;
}

// The row follows the list of premade weapons, not the shop catalogue; the catalogue is only
// searched by name for prices and unlock rules. The names in the two lists must therefore match
// exactly.
ShopModule& BuildWeaponRow(GameObject& zone, DrawManager& draw, const std::vector<PremadeWeapon>& weapons) {
    engine::Image& background =
        widgets::Image(zone, "Premade Weapons", "RoundedRect", WHITE, BOTTOM, {0, 180}, {1040, 160});
    background.type = engine::Image::Type::Sliced;
    GameObject& row = background.gameObject();
    auto& shop = *row.AddComponent<ShopModule>();
    shop.unlockedSprite = engine::Sprite::Get("RoundedRect");
    shop.lockedSprite = engine::Sprite::Get("Frame");
    shop.videoSprite = engine::Sprite::Get("Video");
    // Five weapons need 5 * 190 + 20 = 970 units and fit the row of 1040; six need 1160 and
    // scroll.
    const float contentWidth = static_cast<float>(weapons.size()) * WEAPON_STEP + 20;
    engine::ScrollRect& scroll = ScrollList(row, {0, 0.5f}, {contentWidth, 160}, true);
    GameObject& content = scroll.content->gameObject();
    const std::vector<ShopWeapon>& items = ShopWeapons();
    for (size_t i = 0; i < weapons.size(); ++i) {
        const PremadeWeapon& entry = weapons[i];
        // A weapon that isn't in the catalogue gives items.end(), which must not be dereferenced;
        // both uses below check for it.
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const ShopWeapon& w) { return entry.itemName == w.itemName; });
        // No layout group here: the place comes from the index, 20 for the first button, 210 for
        // the second and so on.
        engine::Button& face = widgets::Button(content, entry.itemName, "", BLUE, {0, 0.5f},
                                               {20 + WEAPON_STEP * static_cast<float>(i), 0}, WEAPON_BUTTON);
        Icon(face.gameObject(), "Icon", entry.icon, WHITE, {0, 0}, Vector2(100));
        auto& button = *face.gameObject().AddComponent<WeaponButton>();
        button.OnLackOfMoney.AddPersistentListener(&SoundCues::InWorld(), &SoundCues::NotEnoughCoins);
        // Passes the button's weapon on to the drawing. A button without a weapon does nothing
        // instead of dereferencing null.
        button.OnWeaponSelected.AddPersistentListener<DrawManager>(&draw, [](DrawManager& d, WeaponButton& b) {
            if (b.weaponPrefab) d.OnWeaponButtonPressed(*b.weaponPrefab);
        });
        if (item != items.end()) Configure(button, *item);
        // Set outside the check, so that a weapon missing from the catalogue still has a name. For
        // the others it repeats the name that matched.
        button.itemName = entry.itemName;
        button.weaponPrefab = entry.weapon;
        // Without a catalogue entry there is no unlock method to pick a sign for, so lockImage is
        // left as it was.
        if (item != items.end()) button.lockImage = &LockOverlay(face.gameObject(), *item, {58, 42}, 44);
        button.priceText = &PriceCaption(face.gameObject(), {0, -42}, {160, 44}, 34);
    }
    // The weapon row is hidden here; DrawManager gets the pointer with which to show it.
    row.SetActive(false);
    draw.premadeWeaponsPanel = &row;
    // When the drawing reports that no weapon was chosen, the shop picks its first unlocked one.
    draw.OnWeaponMissing.AddPersistentListener<ShopModule>(&shop, &ShopModule::SelectFirstUnlocked);
    GameObject& badge = Badge(row, "Weapon Badge", {-50, 50});
    // The row was switched off above, so the search has to include inactive objects, or no button
    // would get the badge.
    for (WeaponButton* button : row.GetComponentsInChildren<WeaponButton>(true)) button->newItemBadge = &badge;

    // A child of the row, so it appears with it. DrawManager also gets it as topMask and can
    // switch it separately.
    engine::Image& tab = widgets::Image(row, "Pick One", "Pill", INK, TOP, {0, 70}, {340, 60});
    tab.type = engine::Image::Type::Sliced;
    tab.raycastTarget = false;
    widgets::Localised(BoldLabel(tab.gameObject(), "Label", "OR PICK ONE", 34, CENTRE, {0, 0}, {340, 60}), "OR_PICK_ONE");
    draw.topMask = &tab.gameObject();
    return shop;
}

// The dotted figure the player draws over: head, torso, arms and legs as rows of dots, standing on the
// panel's ground line, about the skeleton's size (750 units tall).
GameObject& BodyOutline(GameObject& sheet) {
    constexpr Color DOT{0.5f, 0.56f, 0.68f, 0.55f};
    constexpr float SPACING = 24;  // canvas units between dots
    constexpr float SIZE = 13;
    // Stands on GROUND_LINE_Y, the same constant that places the ground line. Points below are
    // measured from its bottom middle, so y = 0 is the ground.
    GameObject& figure =
        widgets::Rect(sheet, "Body Outline", BOTTOM, {0, GROUND_LINE_Y}, {500, 750}).gameObject();
    // Dots are placed by their bottom edge; moving them down by half their size, 6.5, centres each
    // on its point.
    auto dot = [&](Vector2 at) {
        widgets::Image(figure, "Dot", "Circle", DOT, BOTTOM, at - Vector2(0, SIZE / 2), Vector2(SIZE))
            .raycastTarget = false;
    };
    // Spreads dots evenly from end to end, both ends included. Neck to hip is 225 units: 225 / 24
    // is cut to 9 steps, giving 10 dots 25 apart. The minimum of one step prevents a division by
    // zero for segments shorter than the spacing.
    auto segment = [&](Vector2 from, Vector2 to) {
        const int dots = std::max(1, static_cast<int>(glm::length(to - from) / SPACING));
        for (int i = 0; i <= dots; ++i) dot(from + (to - from) * (static_cast<float>(i) / dots));
    };
    // In units above the ground line and right of the figure's middle.
    const Vector2 neck{0, 525}, hip{0, 300};
    constexpr float headRadius = 62;
    // The circle is about 390 units round, so 16 dots stand some 24 apart, like those of the
    // limbs.
    constexpr int headDots = 16;
    for (int i = 0; i < headDots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / headDots;
        // The head's centre is 70 above the neck, at 595. With a radius of 62 the lowest dot is at
        // 533, leaving 8 units free above the neck's first dot at 525.
        dot(neck + Vector2(0, headRadius + 8) + headRadius * Vector2(std::cos(angle), std::sin(angle)));
    }
    segment(neck, hip);
    // The arms start 50 below the neck, at 475, so the shoulders sit on the spine.
    segment(neck - Vector2(0, 50), {-165, 340});
    segment(neck - Vector2(0, 50), {165, 340});
    segment(hip, {-95, 10});
    segment(hip, {95, 10});
    return figure;
}

// Fills the sheet from back to front: accent, figure, ground line, weapon ring, then the touch
// area. The weapon mask goes on the zone instead, after the sheet, so that it covers the touch
// area too.
void BuildDrawingPanel(engine::Scene& scene, GameObject& zone, DrawManager& draw, UIManager& screens) {
    engine::Image& panel =
        widgets::Image(zone, "Draw Panel", "Square", WHITE, TOP_LEFT, PANEL_POSITION, PANEL_SIZE);
    // The sheet's image ignores the finger; the touch area below handles it for the whole sheet.
    panel.raycastTarget = false;
    AddBoard(panel, Board(scene, "Draw Sheet"), 3.0f);
    draw.drawPanel = &panel;
    GameObject& sheet = panel.gameObject();

    engine::Image& strip = widgets::Image(sheet, "Accent", "Square", ACCENT, TOP, {0, 0}, {PANEL_SIZE.x, 14});
    strip.raycastTarget = false;
    // What DrawManager knows as drawPanelBackground is this thin strip, not the white sheet; a
    // change of its colour shows only along the top edge.
    draw.drawPanelBackground = &strip;

    draw.vitruvianMan = &BodyOutline(sheet);

    engine::Image& ground =
        widgets::Image(sheet, "Ground Line", "DottedLine", Color(0.5f, 0.56f, 0.68f, 0.6f), BOTTOM,
                       {0, GROUND_LINE_Y}, {620, 16});
    ground.raycastTarget = false;
    draw.dotLineImage = &ground;
    // Handed over along with the dotted line's image, so DrawManager has a solid sprite to put in
    // its place.
    draw.straightLineSprite = engine::Sprite::Get("StraightLine");

    engine::Image& spot = widgets::Image(sheet, "Weapon Spot", "Ring", Color(0.27f, 0.55f, 1, 0.25f), CENTRE,
                                         {190, 120}, {300, 300});
    spot.raycastTarget = false;
    spot.gameObject().SetActive(false);
    // DrawManager gets the rect of the hidden ring, so moving or resizing the ring changes the
    // weapon area it knows.
    draw.weaponDrawPanel = spot.gameObject().GetComponent<engine::RectTransform>();

    // Last on the sheet, so it catches the finger over every guide.
    auto& touch = *ClearFill(sheet, "Touch Area").gameObject().AddComponent<DrawZoneTouchArea>();
    // The touch area has two listeners: DrawManager learns whether the finger is over the sheet,
    // while UIManager hears of taps.
    touch.OnFingerOver.AddPersistentListener(&draw, &DrawManager::SetIsInsideMargins);
    touch.OnTapped.AddPersistentListener(&screens, &UIManager::OnTapInDrawZone);

    // Over the creature's side of the sheet in the weapon phase: strokes start only beside it.
    engine::Image& mask =
        Clear(zone, "Weapon Mask", TOP_LEFT, PANEL_POSITION, {330, draw.drawPanelSizeOnWeapon});
    // Laid out as a horizontal line and turned by 90 degrees, so its width becomes its height: the
    // mask's height less 140. drawPanelSizeOnWeapon is read only now, so changing it later won't
    // resize the mask or the divider.
    widgets::Image(mask.gameObject(), "Divider", "DottedLine", Color(0.27f, 0.55f, 1, 0.7f), {1, 0.5f},
                   {0, 0}, {draw.drawPanelSizeOnWeapon - 140, 14})
        .transform()
        .SetLocalEulerAngles({0, 0, 90});
    mask.gameObject().SetActive(false);
    draw.maskPanel = &mask.gameObject();
}

// The ink is 48 by 784 inside a pill of 64 by 800, which leaves a rim of 8 all round. Both
// references go to UIManager, not to DrawManager.
void BuildInkGauge(GameObject& zone, UIManager& screens) {
    engine::Image& gauge = widgets::Image(zone, "Ink Gauge", "Pill", Color(0.16f, 0.18f, 0.26f, 0.18f),
                                          TOP_RIGHT, {-28, -240}, {64, 800});
    gauge.type = engine::Image::Type::Sliced;
    gauge.raycastTarget = false;
    engine::Image& fill =
        widgets::Image(gauge.gameObject(), "Ink", "Pill", ACCENT, CENTRE, {0, 0}, {48, 784});
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Vertical;
    fill.fillOrigin = 0;
    fill.raycastTarget = false;
    // The gauge reaches 400 above its middle. An icon 72 high centred at 440 starts at 404, just
    // clear of the top.
    Icon(gauge.gameObject(), "Brush", "Brush", ACCENT, {0, 440}, Vector2(72));
    screens.tintLimitPanel = &gauge.gameObject();
    screens.tintLimitFill = &fill;
}

// DrawManager places the preview camera 0.8 in front of the kept creature and 0.55 up, close for a
// figure 1.8 tall: the camera turns back, looks up a little and sees wide to take in all of it.
constexpr float PREVIEW_PITCH = -16;          // degrees, negative looks up
constexpr float PREVIEW_FIELD_OF_VIEW = 100;  // degrees, vertical
constexpr Vector2 PREVIEW_SIZE{200, 200};     // canvas units
// From the keep button's top right corner: over the level, above the zone's right-hand button, clear of
// the level caption and the level bar.
constexpr Vector2 PREVIEW_POSITION{320, 230};
constexpr Color PREVIEW_BACKGROUND{0.93f, 0.96f, 1.0f, 1};

// The preview of the creature "KEEP IT" keeps: a camera drawing into a framed square beside the button,
// shown with the button (a new drawing shrinks both away).
void BuildPreview(engine::Scene& scene, GameObject& keepButton, DrawManager& draw) {
    GameObject& object = *GameObject::Create("Preview Camera", scene);
    object.transform().SetRotation(engine::Euler(PREVIEW_PITCH, 180, 0));
    auto& camera = *object.AddComponent<engine::Camera>();
    camera.depth = 1;  // over the main camera, under the screens
    camera.fieldOfView = PREVIEW_FIELD_OF_VIEW;
    // The camera stands only 0.8 from the creature, so the near plane has to be very close, or
    // parts reaching towards it would be cut away.
    camera.nearClipPlane = 0.05f;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = PREVIEW_BACKGROUND;
    camera.SetEnabled(false);  // until the frame is shown
    // There are two switches: the object, which DrawManager gets, and the camera component, which
    // PreviewWindow gets. Both must be on before anything is drawn.
    object.SetActive(false);
    draw.previewCam = &object;

    // A child of the keep button, so it takes part in the button's showing, hiding and scaling.
    engine::Image& frame = widgets::Image(keepButton, "Preview Frame", "Frame", PURPLE, TOP_RIGHT,
                                          PREVIEW_POSITION, PREVIEW_SIZE);
    frame.type = engine::Image::Type::Sliced;
    frame.raycastTarget = false;
    frame.gameObject().AddComponent<PreviewWindow>()->previewCamera = &camera;
}

// The rig, next and fight buttons share one place at the top right, one for each phase of the
// drawing. Only the rig button starts active; showing two at once would stack them.
void BuildHeader(GameObject& zone, DrawManager& draw) {
    engine::Button& erase = widgets::Button(zone, "Erase Button", "", ERASE_RED, TOP_LEFT, {20, HEADER_TOP},
                                            {130, HEADER_HEIGHT});
    Icon(erase.gameObject(), "Icon", "Eraser", WHITE, {0, 0}, Vector2(84));
    OnClick(erase, &draw, &DrawManager::OnEraseButtonPress);
    draw.eraseButton = &erase.gameObject();

    // Gets its translation component directly, with the key that stands for this caption in the
    // texts table.
    engine::Text& instructions = widgets::Label(zone, "Instructions", "画出你的怪物", 46, INK, TOP_LEFT,
                                                {170, HEADER_TOP}, {330, HEADER_HEIGHT});
    instructions.bold = true;
    instructions.gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey("DRAW_YOUR_MONSTER");
    draw.instructionsPanel = &instructions.gameObject();

    const Vector2 action{-20, HEADER_TOP};
    const Vector2 actionSize{300, HEADER_HEIGHT};
    engine::Button& rig = widgets::Localised(
        widgets::Button(zone, "Rig Button", "DONE!", GREEN, TOP_RIGHT, action, actionSize, 62), "DONE");
    OnClick(rig, &draw, &DrawManager::OnRigButtonPress);
    draw.goToRiggingButton = &rig.gameObject();
    engine::Button& next = widgets::Localised(
        widgets::Button(zone, "Draw Weapon Button", "NEXT", BLUE, TOP_RIGHT, action, actionSize, 62), "NEXT");
    OnClick(next, &draw, &DrawManager::OnDrawWeaponButtonPress);
    next.gameObject().SetActive(false);
    draw.goToDrawWeaponButton = &next.gameObject();
    // The built-in caption says FIGHT!, but the translation is looked up under CREATE, so change
    // the text there.
    engine::Button& fight = widgets::Localised(
        widgets::Button(zone, "Fight Button", "FIGHT!", ORANGE, TOP_RIGHT, action, actionSize, 62), "CREATE");
    OnClick(fight, &draw, &DrawManager::CreateCharacter);
    fight.gameObject().SetActive(false);
    draw.createAndStartPlayingButton = &fight.gameObject();
    // The action button takes 300 units from -20 to -320, so -340 leaves a gap of 20 beside it.
    engine::Button& keep = widgets::Localised(widgets::Button(zone, "Keep Monster Button", "KEEP IT", PURPLE,
                                                              TOP_RIGHT, {-340, HEADER_TOP}, {240, HEADER_HEIGHT}, 48),
                                              "KEEP_IT");
    OnClick(keep, &draw, &DrawManager::OnKeepMonsterButtonPress);
    keep.gameObject().SetActive(false);
    draw.keepMonsterButton = &keep.gameObject();
    // Needs the finished keep button, because the preview's frame hangs on it.
    BuildPreview(*zone.scene(), keep.gameObject(), draw);
}

void BuildRigging(GameObject& zone, DrawManager& draw) {
    // Each button in the colour its markers get.
    const RiggingManager* rigging = draw.riggingManager.get();
    // The colours are read once. Without a rigging manager at this point the buttons take the
    // fallback colours, and a manager assigned later won't recolour them.
    const std::array<Marker, 4> MARKERS{{
        {BodyPart::HEAD, "HEAD", "HEAD", rigging ? rigging->headColor : Color(1.0f, 0.78f, 0.1f, 1)},
        {BodyPart::TORSO, "BODY", "TORSO", rigging ? rigging->torsoColor : Color(0.2f, 0.8f, 0.35f, 1)},
        {BodyPart::RIGHT_ARM, "ARM", "ARM", rigging ? rigging->armsColor : Color(0.15f, 0.55f, 1.0f, 1)},
        {BodyPart::RIGHT_LEG, "LEG", "LEG", rigging ? rigging->legsColor : Color(0.95f, 0.3f, 0.65f, 1)},
    }};
    // Starts at the same corner as the eraser and the instructions, so it must not be shown with
    // them. It ends at 20 + 740 = 760, exactly where the action button begins (1080 - 20 - 300).
    GameObject& row =
        widgets::Rect(zone, "Rigging Panel", TOP_LEFT, {20, HEADER_TOP}, {740, HEADER_HEIGHT}).gameObject();
    for (size_t i = 0; i < MARKERS.size(); ++i) {
        const Marker& marker = MARKERS[i];
        engine::Button& button =
            widgets::Button(row, std::string(marker.label) + " Marker", marker.label, marker.color, {0, 0.5f},
                            {static_cast<float>(i) * 170, 0}, {160, 110}, 44);
        widgets::Localised(button, marker.key);
        // No click listener is added for the markers; the component gets just the body part it
        // stands for.
        button.gameObject().AddComponent<MarkerButton>()->bodyPart = marker.part;
    }
    engine::Button& help = widgets::Button(row, "Rigging Help", "?", INK, {0, 0.5f}, {632, 0}, {96, 96}, 60);
    OnClick(help, &draw, &DrawManager::OnShowRiggingHelp);
    row.SetActive(false);
    draw.riggingPanel = &row;

    engine::Image& card = widgets::Image(zone, "Rigging Tutorial", "RoundedRect",
                                         Color(0.1f, 0.12f, 0.2f, 0.88f), BOTTOM, {40, 90}, {760, 200});
    card.type = engine::Image::Type::Sliced;
    // The card lies over the sheet, so it must let the finger through to the markers it explains.
    card.raycastTarget = false;
    Icon(card.gameObject(), "Hand", "Hand", WHITE, {-280, 0}, Vector2(140));
    engine::Text& text = BoldLabel(card.gameObject(), "Text", "Drag each marker onto the stroke it names", 46,
                                   CENTRE, {80, 0}, {540, 200});
    text.wrap = true;
    card.gameObject().SetActive(false);
    draw.tutorialPanel = &card.gameObject();
}

// A transparent button over the whole canvas takes the first tap. It reports to UIManager and then
// switches itself off, so later taps reach the draw zone.
void BuildTapToStart(GameObject& canvas, UIManager& screens) {
    engine::Image& catcher = ClearFill(canvas, "Tap To Start");
    auto& button = *catcher.gameObject().AddComponent<engine::Button>();
    // Keeps the full-screen button from shrinking under the finger, which would also shrink the
    // label and hand inside it.
    button.pressedScale = 1;
    OnClick(button, &screens, &UIManager::OnTapToStart);
    button.onClick.AddPersistentListener(&catcher.gameObject(),
                                         [](GameObject& self) { self.SetActive(false); });
    engine::Text& label = widgets::Localised(
        widgets::Label(catcher.gameObject(), "Label", "TAP TO DRAW", 96, WHITE, BOTTOM, {0, 520}, {900, 140}),
        "TAP_TO_DRAW");
    label.bold = true;
    label.outline = true;
    engine::Image& hand = Icon(catcher.gameObject(), "Hand", "Hand", WHITE, {0, 0}, Vector2(170));
    // Icon centres what it makes, so the hand is placed again, at the bottom beneath the label.
    hand.GetComponent<engine::RectTransform>()->Place(BOTTOM, {40, 330}, Vector2(170));
    // Endless back and forth: half a second down to 0.85 of the size and half a second back.
    engine::TweenScale(hand.transform(), 0.85f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

// Left hidden for UIManager to show. The skulls stand at the two ends of the label's box, 300 from
// the middle; being 90 wide, they end 15 units inside the banner's edge.
void BuildBossBanner(GameObject& canvas, UIManager& screens) {
    engine::Image& banner = widgets::Image(canvas, "Boss Level", "RoundedRect", Color(0.86f, 0.12f, 0.14f, 1),
                                           TOP, {0, -560}, {720, 140});
    banner.type = engine::Image::Type::Sliced;
    banner.raycastTarget = false;
    widgets::Localised(BoldLabel(banner.gameObject(), "Label", "BOSS LEVEL", 76, CENTRE, {0, 0}, {600, 140}),
                       "BOSS_LEVEL");
    Icon(banner.gameObject(), "Skull L", "Skull", WHITE, {-300, 0}, Vector2(90));
    Icon(banner.gameObject(), "Skull R", "Skull", WHITE, {300, 0}, Vector2(90));
    banner.gameObject().SetActive(false);
    screens.bossLevelPanel = &banner.gameObject();
}

}  // namespace

// Call it once the managers are set up: characterMaterial, drawPanelSizeOnWeapon and
// riggingManager are read during the build. Both managers keep raw pointers to the widgets, so
// those pointers are good only while this screen exists.
DrawScreenShops BuildDrawScreen(engine::Scene& scene, DrawManager& draw, UIManager& screens,
                                const std::vector<PremadeWeapon>& premadeWeapons) {
    GameObject& canvas = widgets::Canvas(scene, "Draw Screen", 5);

    // UIManager moves the zone and DrawManager follows: it sets up when the zone is shown, blocks
    // the sheet when it has slid away and unblocks it on return.
    screens.OnDrawZoneShown.AddPersistentListener(&draw, &DrawManager::SetUpDrawZone);
    screens.OnDrawZoneSlidAway.AddPersistentListener(&draw, &DrawManager::BlockDrawPanel);
    screens.OnDrawZoneBack.AddPersistentListener(&draw, &DrawManager::UnblockDrawPanel);

    GameObject& zoneRoot = widgets::Fill(canvas, "Draw Zone").gameObject();
    screens.drawZoneCanvas = &zoneRoot;
    // Taps beside the zone slide it away.
    engine::Image& backTap = ClearFill(zoneRoot, "Back Tapping Panel");
    // Built before the tray and so lying under it; a tap that the tray takes doesn't close the
    // zone.
    auto& backButton = *backTap.gameObject().AddComponent<engine::Button>();
    backButton.pressedScale = 1;
    OnClick(backButton, &screens, &UIManager::OnTapOutOfDrawZone);
    screens.backTappingPanel = &backTap.gameObject();

    engine::Image& tray =
        widgets::Image(zoneRoot, "Draw Zone Panel", "Square", TRAY, BOTTOM, {0, 0}, ZONE_SIZE);
    // Deeper than the drawing sheet's 3.0, so the two boards stay apart.
    AddBoard(tray, Board(scene, "Draw Tray"), 3.2f);
    screens.drawZonePanel = tray.gameObject().GetComponent<engine::RectTransform>();
    GameObject& zone = tray.gameObject();

    BuildDrawingPanel(scene, zone, draw, screens);
    DrawScreenShops shops;
    shops.colors = &BuildColorColumn(zone, draw);
    BuildInkGauge(zone, screens);
    shops.weapons = &BuildWeaponRow(zone, draw, premadeWeapons);
    BuildHeader(zone, draw);
    BuildRigging(zone, draw);
    // The last child of the zone, so the markers lie over the sheet, the shops and the header, and
    // can be grabbed anywhere.
    GameObject& markers = widgets::Fill(zone, "Markers").gameObject();
    draw.markersCanvas = &markers.transform();

    BuildBossBanner(canvas, screens);
    // Built last, so it covers the zone and the banner and gets the first tap before anything else
    // on this canvas.
    BuildTapToStart(canvas, screens);
    return shops;
}

}  // namespace game
