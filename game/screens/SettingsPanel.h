#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UserSettings;

// The settings panel, opened by the gear of the draw screen and of the pause panel: music and sound
// volumes and switches, vibration, language and graphics quality. Each change is written to the player's
// settings record at once, and applies at once (sound and vibration through the record's own event).
class SettingsPanel : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SettingsPanel)

    // Key-value store entry: set once the graphics quality was chosen, by the first seconds' frame time or
    // by the player, so that the game's own guess never overrides the player's choice.
    static constexpr const char* QUALITY_CHOSEN = "Quality Chosen";
    static constexpr int kQualityLevels = 3;  // low, medium, high

    // Wired in the scene; any may be absent.
    engine::Ref<engine::GameObject> panel;  // shown while open
    engine::Ref<engine::Slider> musicVolume, soundVolume;
    engine::Ref<engine::Text> musicSwitch, soundSwitch, vibrationSwitch;  // "ON" / "OFF"
    engine::Ref<engine::Text> languageName;
    std::vector<engine::Ref<engine::Image>> qualityButtons;  // low, medium, high: the chosen one lit
    // The quality guess: seconds of play measured, and the mean frame times (seconds) above which the
    // game starts at medium and at low.
    float qualityProbeSeconds = 3;
    float mediumAboveFrameSeconds = 1.0f / 50;
    float lowAboveFrameSeconds = 1.0f / 30;

    void Start() override;
    void Update() override;

    bool isOpen() const;
    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void NextLanguage() { StepLanguage(1); }
    void PreviousLanguage() { StepLanguage(-1); }
    void SetQuality(int level);  // 0 low, 1 medium, 2 high
    void SetQualityLow() { SetQuality(0); }
    void SetQualityMedium() { SetQuality(1); }
    void SetQualityHigh() { SetQuality(2); }

    // The languages of the texts table, in its column order, and each one's name in itself.
    static std::vector<std::string> Languages();
    static std::string OwnName(const std::string& language);
    // What a quality level turns on in the renderer.
    static void ApplyQuality(int level);

private:
    void StepLanguage(int step);
    void ShowSettings();

    engine::NotCopied<float> probedSeconds_;
    engine::NotCopied<int> probedFrames_;
};

}  // namespace game
