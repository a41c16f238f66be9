/*
 * Translates gameplay events into calls to GameSounds, choosing the sound, its pitch and its gain.
 * Most handlers keep nothing between calls; only the coin pick-up remembers the time and step of
 * the last one, to make a quick run climb. Handlers given an amount check its sign first, because
 * the same event also reports changes in the other direction.
 */
#include "game/audio/SoundCues.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/audio/GameSounds.h"

namespace game {
namespace {

struct WorldCues {
    engine::Ref<SoundCues> cues;
};

}  // namespace

SoundCues& SoundCues::InWorld() {
    WorldCues& world = engine::WorldLocal<WorldCues>();
    // The reference itself is the test, so an empty one leads to a new object; it lives in the
    // template store, not among the scene's objects.
    if (!world.cues)
        world.cues = engine::GameObject::Create("Sound Cues", engine::World::Current().templates())
                         ->AddComponent<SoundCues>();
    return *world.cues;
}

// Zero and negative points stay silent, so healing makes no hit sound.
void SoundCues::EnemyHurt(float points) {
    if (points > 0) GameSounds::Play(Sound::EnemyHit);
}

void SoundCues::EnemyDied() { GameSounds::Play(Sound::EnemyDeath); }
// Three semitones down is a ratio of 2^(-3 / 12), about 0.84, before the random variation, and a
// little quieter than full gain.
void SoundCues::EnemyShot() { GameSounds::Play(Sound::Shot, -3, 0.8f); }

void SoundCues::CreatureHurt(float points) {
    if (points > 0) GameSounds::Play(Sound::CreatureHit);
}

void SoundCues::CreatureThrew() { GameSounds::Play(Sound::Throw); }

void SoundCues::CoinCollected() {
    const double now = engine::Time::unscaledTime();
    // The gap is measured from the previous coin, not from the start of the run, and in unscaled
    // time, so slowing the game does not stretch it. The initial -1 means no coin yet.
    const bool run = lastCoin_ >= 0 && now - lastCoin_ <= coinRunSeconds;
    // With the default 0.7 s, coins at 10.0, 10.5 and 11.3 s play at 0, 1 and 0 semitones, as the
    // last gap of 0.8 s breaks the run. With the default limit of 12, the thirteenth coin of a run
    // reaches the top and later ones stay there.
    coinRun_ = run ? std::min(coinRun_ + 1, coinRunSemitones) : 0;
    lastCoin_ = now;
    // Each coin of a quick run a semitone above the one before.
    GameSounds::Play(Sound::Coin, static_cast<float>(coinRun_));
}

// One sound per payment, whatever its size; spending reports a negative number and is silent here.
void SoundCues::CoinsPaid(int32_t coins) {
    if (coins > 0) GameSounds::Play(Sound::CoinCount);
}

void SoundCues::KeyTaken() { GameSounds::Play(Sound::KeyTaken); }

void SoundCues::ChestOpened(bool betterThanCoins) {
    GameSounds::Play(Sound::ChestOpen);
    // Starts together with the creak. Five semitones lift the prize's base of 784 Hz to about 1047
    // Hz, exactly, since its table entry has no variation.
    GameSounds::Play(Sound::ChestPrize, betterThanCoins ? 5.0f : 0.0f);
}

void SoundCues::CrateBroken() { GameSounds::Play(Sound::CrateBreak); }
// The chest's creak, lower and heavier.
void SoundCues::GateOpened() { GameSounds::Play(Sound::ChestOpen, -7); }
void SoundCues::Blast() { GameSounds::Play(Sound::Blast); }
void SoundCues::SaveMeTick() { GameSounds::Play(Sound::SaveMeTick); }
void SoundCues::BossArrived() { GameSounds::Play(Sound::BossEntrance); }
void SoundCues::NotEnoughCoins() { GameSounds::Play(Sound::NotEnoughCoins); }
void SoundCues::UnlockBarFilling() { GameSounds::Play(Sound::UnlockFill); }

}  // namespace game
