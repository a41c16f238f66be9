/*
 * Shows the player's settings and carries out changes to them. The handlers write to the
 * UserSettings record reached through DbManager and, apart from the volume setters, call
 * ShowSettings, which reads the record back, so the panel shows what is stored. Start applies the
 * saved vibration and quality to the engine. Update measures frame times until a quality has been
 * chosen, then goes through SetQuality as a button press does.
 */
#include "game/screens/SettingsPanel.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wiring.h"
#include "engine/platform/Haptics.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "framework/DbTables.h"

namespace game {
namespace {

// Callers must check for null: without a database manager there is no record.
UserSettings* Settings() {
    DbManager* db = DbManager::get();
    return db ? db->userSettings() : nullptr;
}

std::string Localized(const char* key) {
    DbManager* db = DbManager::get();
    return db ? db->Localize(key) : key;
}

// The column names of the texts table but its key: one per language.
class LanguageColumns : public ColumnVisitor {
public:
    std::vector<std::string> names;
    // The string overload gathers names; languages are text columns, so the overloads for other
    // types do nothing.
    void Column(const char* name, std::string&) override {
        if (std::string_view(name) != "key") names.emplace_back(name);
    }
    void Column(const char*, int32_t&) override {}
    void Column(const char*, int64_t&) override {}
    void Column(const char*, float&) override {}
    void Column(const char*, bool&) override {}
};

constexpr engine::Color kChosen{0.2f, 0.75f, 0.35f, 1};
constexpr engine::Color kNotChosen{0.62f, 0.66f, 0.74f, 1};

}  // namespace

std::vector<std::string> SettingsPanel::Languages() {
    // A default row is enough, because the visitor takes column names and ignores values. A text
    // column that VisitColumns reports becomes a language with no change here.
    LocalizedText row;
    LanguageColumns columns;
    row.VisitColumns(columns);
    return columns.names;
}

std::string SettingsPanel::OwnName(const std::string& language) {
    DbManager* db = DbManager::get();
    const LocalizedText* names = db ? db->GetTextByKey("LANGUAGE_NAME") : nullptr;
    const std::string* name = names ? names->Column(language) : nullptr;
    // Falls back to the language's column name when the manager, the text, the column or its
    // content is missing, so that the label has something to show.
    return name && !name->empty() ? *name : language;
}

void SettingsPanel::ApplyQuality(int level) {
    // Brings a stored level outside the range back into it: 5 becomes 2 and -1 becomes 0.
    level = std::clamp(level, 0, kQualityLevels - 1);
    engine::RenderSettings& render = engine::RenderSettings::current();
    render.antialiasing = level >= 1;
    render.shadows = level >= 1;
    // Medium and high differ in this share alone; low also goes without antialiasing and shadows.
    render.particleShare = level == 0 ? 0.35f : (level == 1 ? 0.65f : 1.0f);
}

void SettingsPanel::Start() {
    if (const UserSettings* settings = Settings()) {
        engine::Haptics::SetEnabled(settings->allowVibration());
        ApplyQuality(settings->qualityLevel());
    }
    if (panel) panel->SetActive(false);
}

void SettingsPanel::Update() {
    // The first seconds of the first session pick the quality the machine keeps up with.
    if (engine::PlayerPrefs::GetInt(QUALITY_CHOSEN, 0) != 0) return;
    // Unscaled time, so that a pause or slow motion does not distort the measured frame time.
    probedSeconds_ = probedSeconds_ + engine::Time::unscaledDeltaTime();
    probedFrames_ = probedFrames_ + 1;
    if (probedSeconds_ < qualityProbeSeconds) return;
    // The mean over the whole probe: 3 s in 120 frames is 0.025 s, above 1/50 but not above 1/30,
    // so medium. 80 frames give 0.0375 s, low; 180 give about 0.0167 s, high.
    const float frame = probedSeconds_ / static_cast<float>(probedFrames_);
    const int level = frame > lowAboveFrameSeconds ? 0 : (frame > mediumAboveFrameSeconds ? 1 : 2);
    SetQuality(level);
}

bool SettingsPanel::isOpen() const { return panel && panel->activeSelf(); }

void SettingsPanel::Open() {
    if (!engine::Wired(*this, "panel", panel)) return;
    panel->SetActive(true);
    ShowSettings();
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
}

void SettingsPanel::ToggleMusic() {
    if (UserSettings* settings = Settings()) settings->SetMusicMuted(!settings->musicMuted());
    ShowSettings();
}

void SettingsPanel::ToggleSound() {
    if (UserSettings* settings = Settings()) settings->SetFxMuted(!settings->fxMuted());
    ShowSettings();
}

void SettingsPanel::ToggleVibration() {
    if (UserSettings* settings = Settings()) {
        settings->SetAllowVibration(!settings->allowVibration());
        // The haptics keep their own switch, set in Start, so a change in the record has to be
        // passed on.
        engine::Haptics::SetEnabled(settings->allowVibration());
    }
    ShowSettings();
}

void SettingsPanel::SetMusicVolume(float volume) {
    if (UserSettings* settings = Settings()) settings->SetMusicVolume(volume);
}

void SettingsPanel::SetSoundVolume(float volume) {
    if (UserSettings* settings = Settings()) settings->SetFxVolume(volume);
}

void SettingsPanel::StepLanguage(int step) {
    UserSettings* settings = Settings();
    if (!settings) return;
    const std::vector<std::string> languages = Languages();
    const auto at = std::find(languages.begin(), languages.end(), settings->shortLanguage());
    const int count = static_cast<int>(languages.size());
    // A language that names no column starts from the first.
    const int from = at == languages.end() ? -step : static_cast<int>(at - languages.begin());
    // The second remainder keeps the index from going negative: with 5 languages, one step back
    // from the first gives (-1 % 5 + 5) % 5 = 4, the last. For an unknown language from + step is
    // 0.
    settings->SetLanguage(languages[static_cast<size_t>(((from + step) % count + count) % count)]);
    // Every text on every screen, hidden ones too, in the new language at once.
    for (AutoLocalizedText* text : engine::FindObjectsOfType<AutoLocalizedText>(true)) text->Refresh();
    ShowSettings();
}

void SettingsPanel::SetQuality(int level) {
    level = std::clamp(level, 0, kQualityLevels - 1);
    // Set for the probe's guess and the player's choice alike; it ends the measuring in Update, in
    // later sessions too.
    engine::PlayerPrefs::SetInt(QUALITY_CHOSEN, 1);
    if (UserSettings* settings = Settings()) settings->SetQualityLevel(level);
    ApplyQuality(level);
    ShowSettings();
}

void SettingsPanel::ShowSettings() {
    const UserSettings* settings = Settings();
    if (!settings) return;
    const std::string on = Localized("ON"), off = Localized("OFF");
    if (musicSwitch) musicSwitch->text = settings->musicMuted() ? off : on;
    if (soundSwitch) soundSwitch->text = settings->fxMuted() ? off : on;
    if (vibrationSwitch) vibrationSwitch->text = settings->allowVibration() ? on : off;
    // Without notifying, so that the refresh does not come back as a volume change by the player.
    if (musicVolume) musicVolume->SetValueWithoutNotify(settings->musicVolume());
    if (soundVolume) soundVolume->SetValueWithoutNotify(settings->fxVolume());
    if (languageName) languageName->text = OwnName(settings->shortLanguage());
    // The same clamp as in ApplyQuality, so the lit button matches the level in force.
    const int quality = std::clamp(settings->qualityLevel(), 0, kQualityLevels - 1);
    for (size_t i = 0; i < qualityButtons.size(); ++i)
        if (qualityButtons[i]) qualityButtons[i]->color = static_cast<int>(i) == quality ? kChosen : kNotChosen;
}

}  // namespace game
