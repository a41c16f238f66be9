/*
 * Turns game events into sound. Start applies the player's settings, begins the drawing music and
 * subscribes to button, level, drawing and character events, keeping the connections in
 * connections_. The stroke scratch is a looping voice held in scratch_: OnStrokeMoved starts and
 * shapes it, and Update stops it once moves cease.
 */
#include "game/audio/GameAudio.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/core/Wiring.h"
#include "engine/ui/EventSystem.h"
#include "framework/DbManager.h"
#include "game/audio/GameSounds.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

constexpr float kStingDuckSeconds = 1.6f;  // the win and lose stings' length, near enough

}  // namespace

void GameAudio::Start() {
    auto& kept = connections_.get();
    if (DbManager* db = DbManager::get())
        if (UserSettings* settings = db->userSettings()) {
            GameSounds::Apply(*settings, 0);
            // A slider's drag glides rather than steps.
            kept.push_back(settings->OnChanged.AddListener([settings] { GameSounds::Apply(*settings, 0.05f); }));
        }
    GameSounds::PlayMusic(Music::Draw);
    kept.push_back(engine::EventSystem::current().onButtonClicked.AddListener(
        [](engine::Button&) { GameSounds::Play(Sound::ButtonTap); }));
    // Without a manager the settings, music and button taps wired above still work; only the
    // level's own sounds are missing.
    if (!engine::Wired(*this, "gameManager", gameManager)) return;
    GameManager* manager = gameManager.get();
    kept.push_back(manager->OnLevelEnded.AddListener([](bool win) {
        GameSounds::DuckMusic(kStingDuckSeconds);
        GameSounds::Play(win ? Sound::Win : Sound::Lose);
    }));
    if (LevelDrawPhases* draw = manager->drawManager.get()) {
        kept.push_back(draw->OnStrokeMoved.AddListener([this](float distance) { OnStrokeMoved(distance); }));
        kept.push_back(draw->OnInkRanOut.AddListener([] { GameSounds::Play(Sound::InkEmpty); }));
        kept.push_back(draw->OnCreatureRigged.AddListener([] { GameSounds::Play(Sound::RigPop); }));
        kept.push_back(draw->OnPlayStarted.AddListener([] { GameSounds::PlayMusic(Music::Fight); }));
    }
    if (LevelCharacters* characters = manager->characterManager.get()) {
        kept.push_back(characters->OnCreatureJumped.AddListener([] { GameSounds::Play(Sound::Jump); }));
        kept.push_back(characters->OnCreatureLanded.AddListener([] { GameSounds::Play(Sound::Land); }));
    }
}

void GameAudio::OnStrokeMoved(float distance) {
    // The 1 ms floor keeps the division below finite when a frame reports no elapsed time.
    const float frame = std::max(engine::Time::unscaledDeltaTime(), 1e-3f);
    const float speed = std::clamp(distance / frame / fullScratchSpeed, 0.0f, 1.0f);
    // Faster strokes scratch louder and a little higher.
    const float gain = 0.25f + 0.75f * speed;
    // At half of fullScratchSpeed, speed is 0.5, giving gain 0.625 and pitch 1.05.
    const float pitch = 0.85f + 0.4f * speed;
    // Zero means no loop is running, so successive moves adjust one voice instead of stacking new
    // ones.
    if (!scratch_) scratch_ = GameSounds::PlayLoop(Sound::Scratch, gain);
    engine::Audio::SetVoice(scratch_, gain, pitch, 0.03f);
    sinceStroke_ = 0;
}

void GameAudio::Update() {
    if (!scratch_) return;
    sinceStroke_ = sinceStroke_ + engine::Time::unscaledDeltaTime();
    // Every move resets the timer, so pauses shorter than scratchSilenceSeconds do not break the
    // loop.
    if (sinceStroke_ < scratchSilenceSeconds) return;
    engine::Audio::Stop(scratch_, 0.06f);
    scratch_ = 0;
}

void GameAudio::OnDestroy() {
    // A loop has no end of its own, and Update will not run again to stop it.
    if (scratch_) engine::Audio::Stop(scratch_, 0.06f);
    scratch_ = 0;
}

}  // namespace game
