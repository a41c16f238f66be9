/*
 * Builds the fight's screen objects in code and hands each controller the widgets it drives.
 * CombatScreens::Build makes the HUD canvas first, because the health bar hangs on it; the
 * overlay, the popup and the messages get canvases of their own, and the effects manager is a
 * plain scene object. The builders create the objects, wire the buttons and events, and leave the
 * pieces in their resting state: shrunk, fully transparent or inactive. The caller gets raw
 * pointers to four controllers, while the feedback manager stays reachable only through the scene.
 */
#include "content/ui/CombatScreens.h"

#include "content/effects/CombatEffects.h"
#include "content/effects/ParticleLooks.h"
#include "content/templates/CoinTemplates.h"
#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCues.h"
#include "game/rewards/SaveMePopupController.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/FeedbackManager.h"
#include "game/screens/FxManager.h"
#include "game/screens/HealthBarControllerUI.h"

namespace game {
namespace {

using namespace ui;

using engine::Color;
using engine::Vector2;


// The overlay tints the course under every canvas (the HUD stays readable through a low-health warning),
// the popup sits above them all.
constexpr int OVERLAY_ORDER = -10;
// Higher orders lie on top: 40 clears the messages at 5 and the overlay at -10, but stays below
// the developer panel's 60.
constexpr int POPUP_ORDER = 40;
// The draw screen's canvas is also built with order 5, so order alone doesn't decide which of the
// two lies on top.
constexpr int FEEDBACK_ORDER = 5;

// The fill is 16 units narrower and 14 lower than the dark pill behind it, which leaves a rim of 8
// at the ends and 7 above and below. Both share the offset of 28, so move them together.
HealthBarControllerUI& BuildHealthBar(engine::GameObject& canvas) {
    engine::RectTransform& root = widgets::Rect(canvas, "UIHealthBar", TOP_LEFT, {40, -40}, {470, 80});
    widgets::Image(root.gameObject(), "Back", "Pill", Color(0, 0, 0, 0.4f), CENTRE, {28, 0}, {400, 54});
    engine::Image& fill = widgets::Image(root.gameObject(), "Fill", "Pill", Color(0.95f, 0.25f, 0.3f, 1),
                                         CENTRE, {28, 0}, {384, 40});
    // A filled image shows part of its sprite, so the bar can shorten without squashing the pill's
    // round ends.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    // Added last, so the heart is drawn over the left end of the bar.
    widgets::Image(root.gameObject(), "Heart", "Heart", Color(0.95f, 0.25f, 0.3f, 1), {0, 0.5f}, {0, 0},
                   {80, 80});
    auto& bar = *root.gameObject().AddComponent<HealthBarControllerUI>();
    bar.healthImage = &fill;
    // Waits shrunk for the creature; its first SetHealth scales it in.
    root.transform().SetLocalScale(engine::vec3::zero);
    return bar;
}

// The panel covers the whole screen on a canvas of its own, so its low order affects no other
// widget.
DamagePanel& BuildDamagePanel(engine::Scene& scene) {
    engine::GameObject& canvas = widgets::Canvas(scene, "Damage Overlay", OVERLAY_ORDER);
    engine::GameObject& object = widgets::Fill(canvas, "DamagePanel").gameObject();
    auto& image = *object.AddComponent<engine::Image>();
    // Alpha 0 keeps the red invisible although the object is active; raising the alpha is enough
    // to show it.
    image.color = {0.9f, 0.05f, 0.05f, 0};
    image.raycastTarget = false;  // the player steers through it
    auto& panel = *object.AddComponent<DamagePanel>();
    panel.overlay = &image;
    return panel;
}

// The controller sits on the full-screen dimmer and the card is its child, so one SetActive on the
// popup shows or hides the dimmer, card, countdown and buttons together.
SaveMePopupController& BuildSaveMePopup(engine::Scene& scene) {
    engine::GameObject& canvas = widgets::Canvas(scene, "SaveMe Canvas", POPUP_ORDER);
    engine::GameObject& popup = widgets::Fill(canvas, "SaveMePopup").gameObject();
    popup.AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::Image& card = widgets::Image(popup, "Card", "RoundedRect", WHITE, CENTRE, {0, 80}, {820, 900});
    card.type = engine::Image::Type::Sliced;
    engine::GameObject& c = card.gameObject();
    engine::Text& title =
        widgets::Label(c, "Title", "SAVE ME?", 96, Color(0.16f, 0.18f, 0.26f, 1), CENTRE, {0, 330}, {760, 130});
    title.bold = true;
    widgets::Localised(title, "SAVE_ME");
    widgets::Image(c, "Ring", "Circle", Color(0.95f, 0.25f, 0.3f, 1), CENTRE, {0, 90}, {300, 300});
    // Same position and box as the ring, and built after it, so the number stands in the middle of
    // the disc.
    engine::Text& number = widgets::Label(c, "Countdown", "5", 170, WHITE, CENTRE, {0, 90}, {300, 300});
    number.bold = true;
    auto& controller = *popup.AddComponent<SaveMePopupController>();
    controller.countdownText = &number;
    // The sound cues are looked up once, here, so they must be in the world before this popup is
    // built. The lambda drops the second that the event passes, as the tick sounds the same for
    // each number.
    controller.OnSecondShown.AddPersistentListener(&SoundCues::InWorld(),
                                                   [](SoundCues& cues, int32_t) { cues.SaveMeTick(); });
    engine::Button& video =
        widgets::Button(c, "ViewVideo", "REVIVE", Color(0.2f, 0.72f, 0.35f, 1), CENTRE, {0, -200}, {620, 170}, 72);
    widgets::Localised(video, "REVIVE");
    widgets::LeftIcon(video, "Video Icon", "Video", 88, 96);
    video.onClick.AddPersistentListener(&controller, &SaveMePopupController::OnViewVideoPress);
    engine::Button& decline = widgets::Button(c, "NoThanks", "No thanks", GREY, CENTRE,
                                              {0, -370}, {420, 110}, 48);
    decline.onClick.AddPersistentListener(&controller, &SaveMePopupController::ClosePopup);
    // Hidden last, once the texts and listeners are in place.
    popup.SetActive(false);
    return controller;
}

// The manager gets two kinds of effect: templates taken from CombatEffects and CoinTemplates, and
// two particle systems built here as its own children. The children follow the manager wherever
// the scene attaches it.
FxManager& BuildFxManager(engine::Scene& scene) {
    engine::GameObject& object = *engine::GameObject::Create("FxManager", scene);
    auto& fx = *object.AddComponent<FxManager>();
    const CombatEffects& effects = CombatEffects::Get();
    fx.explosion = effects.explosion;
    fx.energyNova = effects.energyNova;
    fx.reviveBeam = effects.reviveBeam;
    // The win's confetti bursts up in front of whatever it hangs on (the scene puts it on the camera).
    engine::GameObject& confetti = *engine::GameObject::Create("Confetti Explosion", scene);
    confetti.transform().SetParent(&object.transform(), false);
    // Three units below and seven ahead of the manager. The turn of -90 degrees about X points the
    // system's forward straight up.
    confetti.transform().SetLocalPosition({0, -3, 7});
    confetti.transform().SetLocalRotation(engine::Euler(-90, 0, 0));
    auto& system = *confetti.AddComponent<engine::ParticleSystem>();
    particles::Confetti(system);
    // Set after the look is applied, so it holds whatever the look chose. Otherwise the confetti
    // could burst as soon as the scene starts.
    system.playOnAwake = false;
    fx.confettiExplosion = &system;

    // The coin templates are fetched for the current world's template store, so a world has to be
    // current by now.
    const CoinTemplates& coins = CoinTemplates::Get(engine::World::Current().templates());
    fx.coinPickup = coins.coinPickup;
    fx.coinsBlast = coins.coinsBlast;
    fx.quenbyCoinPrefab = coins.coin;
    // A list with a single entry, so a pick from it can only give this bundle.
    fx.coinBundles = {coins.coinBundle};
    engine::GameObject& hearts = *engine::GameObject::Create("Heart Stream", scene);
    hearts.transform().SetParent(&object.transform(), false);
    hearts.transform().SetLocalRotation(engine::Euler(-90, 0, 0));  // the stream rises along its forward
    auto& stream = *hearts.AddComponent<engine::ParticleSystem>();
    particles::HeartStream(stream);
    stream.playOnAwake = false;
    fx.heartStream = &stream;
    return fx;
}

// Floating messages over the play, hidden until a control of the scene asks for one.
FeedbackManager& BuildFeedback(engine::Scene& scene) {
    engine::GameObject& canvas = widgets::Canvas(scene, "Feedback Canvas", FEEDBACK_ORDER);
    auto& feedback = *canvas.AddComponent<FeedbackManager>();
    // Makes one centred, outlined label and hides it. It returns a pointer, which can be stored as
    // it is or dereferenced to add a translation key. The reference capture is fine because the
    // lambda is used only inside this function.
    auto message = [&](const char* name, const std::string& caption, float size, Vector2 at) {
        engine::Text& text = widgets::Label(canvas, name, caption, size, WHITE, CENTRE, at, {900, 160});
        text.bold = true;
        text.outline = true;
        text.gameObject().SetActive(false);
        return &text;
    };
    // The score starts without a caption or a translation key, unlike the two fixed messages
    // below, which share one place 300 units above the centre.
    feedback.scoreLabel = message("Score Message", "", 72, {0, 0});
    feedback.cleanedMessage = &widgets::Localised(*message("Cleaned Message", "CLEANED!", 120, {0, 300}), "CLEANED");
    feedback.rescuedMessage = &widgets::Localised(*message("Rescued Message", "RESCUED!", 120, {0, 300}), "RESCUED");
    feedback.scoreMessageOffset = {0, 1.5f, 0};  // above a fighter's head
    return feedback;
}

}  // namespace

CombatScreens CombatScreens::Build(engine::Scene& scene) {
    CombatScreens screens;
    engine::GameObject& hud = widgets::Canvas(scene, "Combat HUD");
    screens.healthBar = &BuildHealthBar(hud);
    screens.damagePanel = &BuildDamagePanel(scene);
    screens.saveMePopup = &BuildSaveMePopup(scene);
    screens.fxManager = &BuildFxManager(scene);
    // The returned reference is dropped on purpose: the component lives on its canvas in the
    // scene, and CombatScreens has no field for it.
    BuildFeedback(scene);
    return screens;
}

}  // namespace game
