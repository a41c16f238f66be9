/*
 * Builds the settings overlay on a canvas of its own, and the gear button that opens it from
 * another screen. One SettingsPanel component sits on the canvas: each control's event is hooked
 * to one of its methods, and it is handed pointers to the switch labels, volume sliders, language
 * name and quality button images. The visible part hangs below a separate panel object that starts
 * switched off. The gear takes the SettingsPanel as an argument, so the screen has to be built
 * before any gear.
 */
#include "content/ui/SettingsScreen.h"

#include <string>

#include "content/ui/UiPalette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "game/screens/SettingsPanel.h"

namespace game {
namespace {

using namespace ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int SETTINGS_ORDER = 58;  // over the results, offers and the chest room; under the developer panel
constexpr Color CARD{0.97f, 0.97f, 1.0f, 1};
constexpr Color TRACK{0.82f, 0.85f, 0.9f, 1};

// The key doubles as the starting text and as the lookup key for translation, so it has to read
// well in English by itself.
engine::Text& Caption(GameObject& parent, const std::string& name, const char* key, float size, Vector2 at,
                      Vector2 box) {
    engine::Text& text = widgets::Label(parent, name, key, size, INK, CENTRE, at, box);
    text.bold = true;
    text.gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey(key);
    return text;
}

// The label is set as plain text with no translation attached, which suits "<" and ">". Callers
// whose label is a word to translate add an AutoLocalizedText themselves.
template <class Method>
engine::Button& Control(GameObject& card, SettingsPanel& settings, const std::string& name,
                        const std::string& label, Color color, Vector2 at, Vector2 size, Method method) {
    engine::Button& button = widgets::Button(card, name, label, color, CENTRE, at, size, 54);
    button.onClick.AddPersistentListener<SettingsPanel>(&settings, method);
    return button;
}

// Dereferences without a check, so the button must have been built with a non-empty label:
// widgets::Button creates no Text for an empty one.
engine::Text& LabelOf(engine::Button& button) { return *button.gameObject().GetComponentInChildren<engine::Text>(); }

// A row: the setting's name at the left, its switch at the right.
engine::Text& SwitchRow(GameObject& card, SettingsPanel& settings, const std::string& name, const char* key,
                        float y, void (SettingsPanel::*toggle)()) {
    // Measured from the card's centre, the caption spans -440 to 40 and the switch 170 to 410,
    // both inside the card's half width of 480.
    engine::Text& caption = Caption(card, name + " Caption", key, 60, {-200, y}, {480, 100});
    caption.alignment = engine::TextAnchor::MiddleLeft;
    // The row gives back the switch's label rather than its button, because the label is what
    // SettingsPanel keeps.
    return LabelOf(Control(card, settings, name + " Switch", "ON", BLUE, {290, y}, {240, 110}, toggle));
}

engine::Slider& VolumeSlider(GameObject& card, SettingsPanel& settings, const std::string& name, float y,
                             void (SettingsPanel::*set)(float)) {
    engine::Image& track = widgets::Image(card, name, "RoundedRect", TRACK, CENTRE, {0, y}, {780, 64});
    track.type = engine::Image::Type::Sliced;
    engine::Image& fill = widgets::Image(track.gameObject(), "Fill", "RoundedRect", BLUE, CENTRE, {0, 0}, {780, 64});
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    // Touches have to land on the track, whose object carries the Slider, and not on the fill
    // drawn over it.
    fill.raycastTarget = false;
    auto& slider = *track.gameObject().AddComponent<engine::Slider>();
    slider.fill = &fill;
    slider.onValueChanged.AddPersistentListener<SettingsPanel>(&settings, set);
    return slider;
}

}  // namespace

SettingsPanel& BuildSettingsScreen(engine::Scene& scene) {
    GameObject& canvas = widgets::Canvas(scene, "Settings Canvas", SETTINGS_ORDER);
    // Lives on the canvas and not on the panel, so it stays on an active object while the panel is
    // switched off.
    auto& settings = *canvas.AddComponent<SettingsPanel>();
    GameObject& panel = widgets::Fill(canvas, "Settings Panel").gameObject();
    auto& dim = *panel.AddComponent<engine::Image>();  // catches every tap: nothing under it is touched
    dim.color = Color(0.05f, 0.06f, 0.12f, 0.62f);
    // Children are placed from the card's centre, so its 1440 units of height reach from 720 down
    // to -720. The close button at -650, 130 high, ends at -715, just inside the edge.
    engine::Image& cardImage = widgets::Image(panel, "Settings Card", "RoundedRect", CARD, CENTRE, {0, -20}, {960, 1440});
    cardImage.type = engine::Image::Type::Sliced;
    GameObject& card = cardImage.gameObject();

    engine::Text& title = Caption(card, "Settings Title", "SETTINGS", 96, {0, 600}, {900, 130});
    title.color = BLUE;
    // Each volume slider sits 110 units below its switch row: 430 and 320 for music, 180 and 70
    // for sound.
    settings.musicSwitch = &SwitchRow(card, settings, "Music", "MUSIC", 430, &SettingsPanel::ToggleMusic);
    settings.musicVolume = &VolumeSlider(card, settings, "Music Volume", 320, &SettingsPanel::SetMusicVolume);
    settings.soundSwitch = &SwitchRow(card, settings, "Sound", "SOUND", 180, &SettingsPanel::ToggleSound);
    settings.soundVolume = &VolumeSlider(card, settings, "Sound Volume", 70, &SettingsPanel::SetSoundVolume);
    settings.vibrationSwitch =
        &SwitchRow(card, settings, "Vibration", "VIBRATION", -70, &SettingsPanel::ToggleVibration);

    Caption(card, "Language Caption", "LANGUAGE", 60, {0, -200}, {800, 90});
    Control(card, settings, "Previous Language", "<", BLUE, {-350, -300}, {130, 110},
            &SettingsPanel::PreviousLanguage);
    Control(card, settings, "Next Language", ">", BLUE, {350, -300}, {130, 110}, &SettingsPanel::NextLanguage);
    // Gets no AutoLocalizedText, unlike the captions: the panel holds this text directly. Its 520
    // units end at 260 on either side, clear of the arrows that begin at 285.
    engine::Text& language = widgets::Label(card, "Language Name", "English", 64, INK, CENTRE, {0, -300}, {520, 110});
    language.bold = true;
    settings.languageName = &language;

    Caption(card, "Graphics Caption", "GRAPHICS", 60, {0, -420}, {800, 90});
    // The order of the rows sets the order of `qualityButtons`: index 0 is low, 1 medium, 2 high.
    // Steps of 290 with buttons 270 wide leave gaps of 20.
    const struct {
        const char* name;
        const char* key;
        void (SettingsPanel::*choose)();
        float x;
    } levels[] = {{"Quality Low", "LOW", &SettingsPanel::SetQualityLow, -290},
                  {"Quality Medium", "MEDIUM", &SettingsPanel::SetQualityMedium, 0},
                  {"Quality High", "HIGH", &SettingsPanel::SetQualityHigh, 290}};
    for (const auto& level : levels) {
        engine::Button& button = Control(card, settings, level.name, level.key, BLUE, {level.x, -520}, {270, 110}, level.choose);
        LabelOf(button).gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey(level.key);
        // The face image is on the same object as the Button, so GetComponent finds it without
        // searching children.
        settings.qualityButtons.push_back(button.gameObject().GetComponent<engine::Image>());
    }

    engine::Button& close =
        Control(card, settings, "Close Settings", "CLOSE", GREEN, {0, -650}, {520, 130}, &SettingsPanel::Close);
    LabelOf(close).gameObject().AddComponent<AutoLocalizedText>()->SetLocalizedKey("CLOSE");
    settings.panel = &panel;
    // Only the panel goes inactive; the canvas and its SettingsPanel stay active for the gear's
    // Open call.
    panel.SetActive(false);
    return settings;
}

engine::Button& BuildSettingsGear(engine::GameObject& parent, SettingsPanel& settings, engine::Vector2 anchor,
                                  engine::Vector2 position, float size) {
    // The empty label means this button has no Text child, so LabelOf must not be used on it. The
    // picture takes 70% of the square, 70 units for a size of 100, and lets touches through to the
    // button.
    engine::Button& gear = widgets::Button(parent, "Settings Button", "", BLUE, anchor, position, Vector2(size));
    widgets::Image(gear.gameObject(), "Gear", "Gear", WHITE, CENTRE, {0, 0}, Vector2(size * 0.7f)).raycastTarget =
        false;
    gear.onClick.AddPersistentListener<SettingsPanel>(&settings, &SettingsPanel::Open);
    return gear;
}

}  // namespace game
