/*
 * Builds the developer overlay and connects its buttons to a DeveloperPanel component. That
 * component sits on the canvas, which stays active, while the overlay beneath it is switched on
 * and off. Labels with changing text are handed to the component as pointers, and the buttons call
 * its methods directly. The overlay is left hidden at the end, so at first only the transparent
 * corner can take taps.
 */
#include "content/ui/DeveloperPanelScreen.h"

#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/DeveloperPanel.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::GameObject;
using engine::Vector2;


// Above the rate prompt (45) and every other screen.
constexpr int PANEL_ORDER = 60;

// Returns an empty bold label. The title is filled in by the builder below; the other lines are
// kept by the panel, which has to write them before they show anything.
engine::Text& Line(GameObject& parent, const char* name, float size, Vector2 position) {
    engine::Text& text = widgets::Label(parent, name, "", size, INK, CENTRE, position, {760, 90});
    text.bold = true;
    return text;
}

}  // namespace

DeveloperPanel& BuildDeveloperPanelScreen(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Developer Canvas", PANEL_ORDER);
    auto& developer = *canvas.AddComponent<DeveloperPanel>();
    // The corner's size comes from the panel's own constant, so the area that takes taps and the
    // panel's idea of the corner can't drift apart.
    engine::Image& corner = widgets::Image(canvas, "Developer Corner", "Square", Color(1, 1, 1, 0), TOP_LEFT,
                                           {0, 0}, Vector2(DeveloperPanel::kCornerSize));
    // With alpha 0 the image can't be seen, yet it has to take raycasts, or the taps would fall
    // through to the screen below.
    corner.raycastTarget = true;

    // Added after the corner, so the open overlay lies over it.
    GameObject& overlay = widgets::Fill(canvas, "Developer Panel").gameObject();
    overlay.AddComponent<engine::Image>()->color = {0.05f, 0.06f, 0.1f, 0.7f};
    developer.panel = &overlay;
    engine::Image& card = widgets::Image(overlay, "Card", "RoundedRect", WHITE, CENTRE, {0, 0}, {860, 1380});
    card.type = engine::Image::Type::Sliced;
    GameObject& c = card.gameObject();
    engine::Text& title = Line(c, "Title", 76, {0, 470});
    title.text = "DEVELOPER";
    widgets::Localised(title, "DEVELOPER");
    title.color = ORANGE;

    developer.levelText = &Line(c, "Level", 56, {0, 340});
    // Localised hands back the button it was given, which is why the click listener can be chained
    // onto it. The caption in the code and the key in the texts table are separate: changing one
    // leaves the other as it was.
    widgets::Localised(widgets::Button(c, "Dev Previous Level", "< PREVIOUS", BLUE, CENTRE, {-200, 220}, {360, 130}, 48),
                       "DEV_PREVIOUS")
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::PreviousLevel);
    widgets::Localised(widgets::Button(c, "Dev Next Level", "NEXT >", BLUE, CENTRE, {200, 220}, {360, 130}, 48),
                       "DEV_NEXT")
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::NextLevel);

    widgets::Localised(widgets::Button(c, "Dev Unlock Items", "UNLOCK ALL ITEMS", GREEN, CENTRE, {0, 50}, {760, 140}, 52),
                       "DEV_UNLOCK_ALL")
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::UnlockEveryItem);
    developer.statusText = &Line(c, "Status", 44, {0, -60});
    developer.statusText->color = GREEN;

    developer.holdTimeText = &Line(c, "Hold Time", 52, {0, -170});
    // Plain signs, so these two buttons carry no translation key.
    widgets::Button(c, "Dev Hold Shorter", "-", ORANGE, CENTRE, {-200, -290}, {200, 130}, 80)
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::ShorterHold);
    widgets::Button(c, "Dev Hold Longer", "+", ORANGE, CENTRE, {200, -290}, {200, 130}, 80)
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::LongerHold);

    developer.drawModeText = &Line(c, "Draw Mode", 44, {0, -385});
    // Two buttons 360 wide at -190 and 190 cover -370 to -10 and 10 to 370. That leaves a gap of
    // 20 between them and fits the card's half width of 430.
    widgets::Localised(widgets::Button(c, "Dev Draw Mode", "RIGGING MODE", BLUE, CENTRE, {-190, -475}, {360, 110}, 40),
                       "DEV_RIGGING_MODE")
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::ToggleDrawMode);
    widgets::Localised(widgets::Button(c, "Dev Chest Room", "CHEST ROOM", ORANGE, CENTRE, {190, -475}, {360, 110}, 40),
                       "DEV_CHEST_ROOM")
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::OpenBasicChestRoom);

    // The lowest row: centred at -590 and 120 high, it ends at -650, 40 units inside the card's
    // edge at -690.
    widgets::Localised(widgets::Button(c, "Dev Close", "CLOSE", GREY, CENTRE, {0, -590}, {500, 120}, 56), "CLOSE")
        .onClick.AddPersistentListener(&developer, &DeveloperPanel::Close);
    // Only the overlay is switched off. Hiding the canvas would also switch off the corner and the
    // panel component.
    overlay.SetActive(false);
    return developer;
}

}  // namespace game
