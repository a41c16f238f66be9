#pragma once
#include <cstdint>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/Tune.h"

namespace game {

class UserSettings;

// Every sound of the game; SoundTable.cpp gives each one its parameters.
enum class Sound : uint8_t {
    Scratch,  // a loop, following the pencil's speed
    InkEmpty,
    RigPop,
    Jump,
    Land,
    Shot,
    Throw,
    EnemyHit,
    CreatureHit,
    EnemyDeath,
    CrateBreak,
    Blast,
    Coin,
    CoinCount,
    KeyTaken,
    ChestOpen,
    ChestPrize,
    UnlockFill,
    Win,
    Lose,
    SaveMeTick,
    ButtonTap,
    BossEntrance,
    NotEnoughCoins,
};
inline constexpr int kSoundCount = static_cast<int>(Sound::NotEnoughCoins) + 1;

enum class Music : uint8_t { Draw, Fight };
inline constexpr int kMusicCount = 2;

struct SoundEntry {
    const char* name;
    engine::SoundDefinition sound;
    float pitchVariation = 0.5f;  // semitones up or down at random on each play, so repeats do not grate
    int maxInstances = 4;         // at once; the oldest gives way
};

const SoundEntry& SoundEntryOf(Sound sound);
const engine::TuneDefinition& TuneOf(Music music);
const char* NameOf(Music music);

// The game's sounds and tunes, made by the synthesiser once per world, when something hears them.
class GameSounds {
public:
    // Plays `sound` raised by `semitones` (plus its variation) at `gain` (0..1).
    static engine::VoiceId Play(Sound sound, float semitones = 0, float gain = 1);
    static engine::VoiceId PlayLoop(Sound sound, float gain);
    // Fades the playing tune out and `music` in; nothing when `music` already plays.
    static void PlayMusic(Music music, float fadeSeconds = 1.0f);
    // Lowers the music under a sting lasting `seconds`.
    static void DuckMusic(float seconds);
    // The player's volumes and mutes, reached over `rampSeconds` (0: from the next sample).
    static void Apply(const UserSettings& settings, float rampSeconds);
    // Synthesises every sound and tune of the table (what a world with output does once).
    static void MakeAll();
};

}  // namespace game
