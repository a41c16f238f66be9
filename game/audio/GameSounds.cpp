/*
 * Turns the sound table and the tunes into clips and starts them on the mixer. Playing anything
 * goes through Bank(), which renders the clips into one world-local store the first time it finds
 * an output; the enum's number then picks the clip. Effects may overlap up to their entry's limit,
 * while the store remembers the tune last asked for, so that asking again does not restart it. The
 * player's volumes go on the buses, apart from the gain each voice is given.
 */
#include "game/audio/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "framework/UserSettings.h"

namespace game {
namespace {

constexpr float kMusicLevel = 0.55f;  // the tunes sit under the effects
constexpr float kDuckLevel = 0.25f;

// The world's sounds as clips, made on first use when something hears them.
struct SoundBank {
    bool made = false;
    std::array<engine::SoundClip, kSoundCount> sounds{};
    std::array<engine::SoundClip, kMusicCount> tunes{};
    int music = -1;  // the tune playing, -1 = none
    engine::VoiceId musicVoice = 0;
    // Its own sequence for the pitch variation, so that sounds never move the game's seeded random numbers.
    uint32_t variation = 0x9e3779b9u;
};

SoundBank& Bank() {
    SoundBank& bank = engine::WorldLocal<SoundBank>();
    // With no output this returns while `made` is still false: the clips stay as default values,
    // and a later call makes them once there is an output.
    if (bank.made || !engine::Audio::hasOutput()) return bank;
    bank.made = true;
    for (int i = 0; i < kSoundCount; ++i)
        bank.sounds[static_cast<size_t>(i)] = engine::Audio::AddClip(
            engine::Synth::Render(SoundEntryOf(static_cast<Sound>(i)).sound, engine::Audio::kSampleRate));
    for (int i = 0; i < kMusicCount; ++i) {
        std::string error;
        auto samples = engine::Tune::Render(TuneOf(static_cast<Music>(i)), engine::Audio::kSampleRate, error);
        // A tune that fails to render is logged by name, and whatever samples came back still
        // become its clip, so that the index keeps matching the enum.
        if (!error.empty()) engine::Log::Error(std::string(NameOf(static_cast<Music>(i))) + ": " + error);
        bank.tunes[static_cast<size_t>(i)] = engine::Audio::AddClip(std::move(samples));
    }
    return bank;
}

// -1..1
float NextVariation(SoundBank& bank) {
    // One xorshift step. The state must never be zero, since zero would stay zero for good; the
    // non-zero seed ensures that. Dividing by 2^31 gives 0..2, so a state of 0x40000000 returns
    // 0.5 - 1 = -0.5.
    uint32_t& x = bank.variation;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<float>(x) / 2147483648.0f - 1;
}

// Mute wins over any volume; otherwise 1.7 becomes 1 and -0.2 becomes 0. The test for not-a-number
// has to come before the clamp, whose comparisons are all false for it and would let it through.
float Level(float volume, bool muted) {
    // A damaged record may hold anything: not a number reads as full volume, the rest is clamped.
    if (std::isnan(volume)) volume = 1;
    return muted ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

engine::VoiceId GameSounds::Play(Sound sound, float semitones, float gain) {
    SoundBank& bank = Bank();
    const SoundEntry& entry = SoundEntryOf(sound);
    // In semitones, turned into a playback ratio of 2^(shift / 12): 12 doubles the pitch, and -7
    // with a variation of +0.5 gives 2^(-6.5 / 12), about 0.69. The sequence moves on even for an
    // entry whose variation is 0.
    const float shift = semitones + entry.pitchVariation * NextVariation(bank);
    return engine::Audio::Play(entry.name, {.clip = bank.sounds[static_cast<size_t>(sound)],
                                            .gain = gain,
                                            .pitch = std::exp2(shift / 12),
                                            .maxInstances = entry.maxInstances});
}

// Takes no pitch variation, so a loop sounds the same each time it starts. The short fade-in
// softens the onset, and the returned voice is the caller's handle on a sound that does not end by
// itself.
engine::VoiceId GameSounds::PlayLoop(Sound sound, float gain) {
    SoundBank& bank = Bank();
    const SoundEntry& entry = SoundEntryOf(sound);
    return engine::Audio::Play(entry.name, {.clip = bank.sounds[static_cast<size_t>(sound)],
                                            .gain = gain,
                                            .loop = true,
                                            .fadeInSeconds = 0.03f,
                                            .maxInstances = entry.maxInstances});
}

void GameSounds::PlayMusic(Music music, float fadeSeconds) {
    SoundBank& bank = Bank();
    if (bank.music == static_cast<int>(music)) return;
    bank.music = static_cast<int>(music);
    // The old tune is stopped before the new one starts: the other way round, stopping the whole
    // bus would catch the new voice too. Both fades last `fadeSeconds`, so the tunes cross over.
    engine::Audio::StopBus(engine::AudioBus::Music, fadeSeconds);
    bank.musicVoice = engine::Audio::Play(NameOf(music), {.clip = bank.tunes[static_cast<size_t>(music)],
                                                          .bus = engine::AudioBus::Music,
                                                          .gain = kMusicLevel,
                                                          .loop = true,
                                                          .fadeInSeconds = fadeSeconds});
}

void GameSounds::DuckMusic(float seconds) {
    engine::Audio::Duck(engine::AudioBus::Music, kDuckLevel, seconds);
}

void GameSounds::Apply(const UserSettings& settings, float rampSeconds) {
    engine::Audio::SetBusGain(engine::AudioBus::Music, Level(settings.musicVolume(), settings.musicMuted()),
                              rampSeconds);
    engine::Audio::SetBusGain(engine::AudioBus::Effects, Level(settings.fxVolume(), settings.fxMuted()),
                              rampSeconds);
}

// Fetching the bank is what renders it, so calling this early moves the cost away from the first
// sound played.
void GameSounds::MakeAll() { Bank(); }

}  // namespace game
