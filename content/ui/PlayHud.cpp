#include "content/ui/PlayHud.h"

#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/screens/PauseControl.h"
#include "game/screens/PlayHints.h"
#include "game/screens/QuenbyJoystick.h"
#include "game/screens/QuenbyPointer.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::Vector2;


QuenbyJoystick& BuildJoystick(engine::GameObject& canvas, CharacterManager* characters) {
    engine::GameObject& root = *engine::GameObject::Create("Joystick", *canvas.scene());
    root.transform().SetParent(&canvas.transform(), false);
    // Placed by screen pixel (the finger), so anchored at the bottom left, and pivoted at the ring's centre:
    // the ring comes up under the finger, not beside it.
    engine::Image& container =
        widgets::Image(root, "Joystick Container", "Ring", Color(1, 1, 1, 0.55f), BOTTOM_LEFT, {540, 370},
                       {300, 300});
    container.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    // Under the finger, never in its way: taps pass through to the course.
    container.raycastTarget = false;
    engine::Image& knob =
        widgets::Image(container.gameObject(), "Knob", "Circle", Color(1, 1, 1, 0.85f), CENTRE, {0, 0}, {130, 130});
    knob.raycastTarget = false;
    auto& widget = *container.gameObject().AddComponent<engine::Joystick>();
    widget.handle = knob.gameObject().GetComponent<engine::RectTransform>();
    if (characters)
        widget.onValueChanged.AddPersistentListener<CharacterManager>(
            characters, static_cast<void (CharacterManager::*)(engine::Vector2)>(&CharacterManager::Move));
    auto& joystick = *root.AddComponent<QuenbyJoystick>();
    joystick.jsContainer = &container;
    joystick.joystick = &widget;
    container.gameObject().SetActive(false);
    return joystick;
}

// Everything a player may want while the game stands still, over a dimmed course: it says it is paused,
// and its buttons say what they do. The column keeps room below for a settings control.
engine::GameObject& BuildPausePanel(engine::GameObject& canvas, engine::GameObject*& restartButton,
                                    engine::Button*& resumeButton) {
    engine::GameObject& panel = widgets::Fill(canvas, "Pause Panel").gameObject();
    auto& dim = *panel.AddComponent<engine::Image>();  // catches every tap: nothing under it plays on
    dim.color = Color(0.05f, 0.06f, 0.12f, 0.62f);
    engine::Text& title = widgets::Label(panel, "Paused Title", "PAUSED", 150, WHITE, CENTRE, {0, 420}, {1000, 190});
    title.bold = true;
    title.outline = true;
    title.gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey("PAUSED");
    engine::Button& resume = widgets::Button(panel, "Resume Button", "RESUME", Color(0.2f, 0.75f, 0.35f, 1),
                                             CENTRE, {0, 130}, {620, 180}, 76);
    engine::Button& restart = widgets::Button(panel, "HUD Restart Button", "RESTART", Color(1, 0.55f, 0.1f, 1),
                                              CENTRE, {0, -110}, {620, 180}, 76);
    widgets::Localised(resume, "RESUME");
    widgets::Localised(restart, "RESTART");
    restartButton = &restart.gameObject();
    resumeButton = &resume;
    panel.SetActive(false);
    return panel;
}

PauseControl& BuildPause(engine::GameObject& canvas) {
    // The panel first: the pause button, drawn after it, stays in sight and in reach over the dim.
    engine::GameObject* restart = nullptr;
    engine::Button* resume = nullptr;
    engine::GameObject& panel = BuildPausePanel(canvas, restart, resume);
    engine::RectTransform& root = widgets::Rect(canvas, "Pause Control", TOP_RIGHT, {-40, -40}, {140, 140});
    engine::Button& button =
        widgets::Button(root.gameObject(), "Pause Button", "", Color(0.2f, 0.55f, 0.95f, 1), CENTRE, {0, 0},
                        {140, 140});
    engine::Image& pauseIcon =
        widgets::Image(button.gameObject(), "Pause Icon", "Pause", WHITE, CENTRE, {0, 0}, {80, 80});
    engine::Image& playIcon =
        widgets::Image(button.gameObject(), "Play Icon", "Play", WHITE, CENTRE, {6, 0}, {80, 80});
    auto& pause = *root.gameObject().AddComponent<PauseControl>();
    pause.pauseButton = &pauseIcon;
    pause.pauseButtonPlayIcon = &playIcon;
    pause.pausePanel = &panel;
    pause.hudRestartButton = restart;
    button.onClick.AddPersistentListener<PauseControl>(&pause, &PauseControl::PauseGame);
    resume->onClick.AddPersistentListener<PauseControl>(&pause, &PauseControl::PauseGame);
    restart->GetComponent<engine::Button>()->onClick.AddPersistentListener<PauseControl>(
        &pause, &PauseControl::OnRestartGame);
    playIcon.SetEnabled(false);
    root.gameObject().SetActive(false);
    return pause;
}

// Degrees per second at full swing of the movement hint's hand: it swings through a tenth of it, 25°.
constexpr float kPointerSwing = 250;

PlayHints& BuildHints(engine::GameObject& canvas) {
    engine::RectTransform& root = widgets::Rect(canvas, "Play Hints", CENTRE, {0, 0}, {1080, 1920});
    auto& hints = *root.gameObject().AddComponent<PlayHints>();
    engine::Image& finger = widgets::Image(root.gameObject(), "Finger Animation", "Hand", WHITE, CENTRE,
                                           {0, -250}, {180, 180});
    finger.raycastTarget = false;
    engine::Text& text = widgets::Label(root.gameObject(), "Finger Text", "TAP TO SHOOT", 72, WHITE, CENTRE,
                                        {0, -420}, {900, 110});
    text.bold = true;
    text.outline = true;
    widgets::Localised(text, "TAP_TO_SHOOT");
    // Over the joystick's ring at rest (its centre 1920 / 5.2 above the bottom, 300 across).
    engine::Text& move = widgets::Label(root.gameObject(), "Movement Tutorial", "HOLD AND DRAG TO MOVE", 64,
                                        WHITE, CENTRE, {0, -370}, {1000, 100});
    move.bold = true;
    move.outline = true;
    widgets::Localised(move, "HOLD_TO_MOVE");
    // A hand with its finger on the ring's knob, swinging from the wrist as if it dragged.
    engine::Image& hand = widgets::Image(move.gameObject(), "Movement Pointer", "Hand", WHITE, CENTRE,
                                         {-60, -350}, {170, 170});
    hand.raycastTarget = false;
    hand.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
    hand.gameObject().AddComponent<QuenbyPointer>()->range = kPointerSwing;
    hints.fingerAnimation = &finger.gameObject();
    hints.fingerTexTutorial = &text.gameObject();
    hints.movementTutorial = &move.gameObject();
    finger.gameObject().SetActive(false);
    text.gameObject().SetActive(false);
    move.gameObject().SetActive(false);
    return hints;
}

}  // namespace

PlayHud PlayHud::Build(engine::GameObject& canvas, CharacterManager* characters) {
    PlayHud hud;
    hud.joystick = &BuildJoystick(canvas, characters);
    // The hints before the pause: its dimmed panel goes over them.
    hud.hints = &BuildHints(canvas);
    hud.pause = &BuildPause(canvas);
    if (characters)
        characters->onDefenderLanded.AddPersistentListener<PlayHints>(
            hud.hints, [](PlayHints& hints, StickmanDefender&) { hints.OfferMovementHint(); });
    hud.joystick->OnDragBegan.AddPersistentListener<PlayHints>(
        hud.hints, [](PlayHints& hints) { hints.SetTutorialState(false); });
    return hud;
}

}  // namespace game
