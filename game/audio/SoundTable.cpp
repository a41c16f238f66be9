/*
 * Holds the synthesiser's parameters for each effect, in one constant array read by position. The
 * rows must stand in the order of the Sound enum: the name in a row is only a label for the mixer
 * and is not checked against it. A surplus row does not compile, but a missing one does, shifting
 * the rows after it and leaving a null name at the end. The two numbers after the braces are the
 * pitch variation and the instance limit; left out, they are 0.5 and 4. Fields inside the braces
 * must follow their declaration order, as designated initialisers require.
 */
#include "game/audio/GameSounds.h"

#include <array>

namespace game {
namespace {

using engine::Wave;

// Bright, short and soft-edged: every onset has a few milliseconds of attack and a low-pass takes the
// fizz off square and saw waves. Levels leave room for the limiter when many play at once.
const std::array<SoundEntry, kSoundCount> kSounds{{
    {"Scratch", {.wave = Wave::Noise, .sustain = 1, .duration = 0.5f, .release = 0, .lowpass = 3800,
                 .resonance = 1.2f, .highpass = 1400, .gain = 0.35f}, 0, 1},
    {"InkEmpty", {.wave = Wave::Square, .frequency = 392, .frequencyEnd = 196, .decay = 0.2f, .sustain = 0.3f,
                  .duration = 0.18f, .release = 0.08f, .lowpass = 1800, .gain = 0.3f}, 0, 1},
    {"RigPop", {.frequency = 320, .frequencyEnd = 960, .layerRatio = 2, .layerMix = 0.3f, .attack = 0.003f,
                .decay = 0.08f, .duration = 0.06f, .release = 0.06f, .gain = 0.55f}},
    {"Jump", {.wave = Wave::Square, .frequency = 260, .frequencyEnd = 620, .pulseWidth = 0.25f,
              .decay = 0.12f, .sustain = 0.2f, .duration = 0.12f, .release = 0.05f, .lowpass = 3200,
              .gain = 0.25f}},
    {"Land", {.frequency = 150, .frequencyEnd = 45, .noise = 0.3f, .decay = 0.14f, .duration = 0.1f,
              .release = 0.08f, .lowpass = 500, .gain = 0.7f}},
    {"Shot", {.wave = Wave::Square, .frequency = 900, .frequencyEnd = 220, .noise = 0.55f, .decay = 0.07f,
              .duration = 0.05f, .release = 0.04f, .lowpass = 6000, .lowpassEnd = 1500, .gain = 0.28f},
     0.8f, 6},
    {"Throw", {.wave = Wave::Noise, .attack = 0.05f, .decay = 0.15f, .duration = 0.15f, .release = 0.06f,
               .lowpass = 700, .lowpassEnd = 3200, .resonance = 2.5f, .gain = 0.35f}, 1.0f},
    {"EnemyHit", {.wave = Wave::Triangle, .frequency = 720, .frequencyEnd = 340, .noise = 0.3f, .decay = 0.06f,
                  .duration = 0.04f, .release = 0.04f, .lowpass = 5000, .gain = 0.4f}, 1.0f, 6},
    {"CreatureHit", {.wave = Wave::Square, .frequency = 210, .frequencyEnd = 120, .noise = 0.2f, .decay = 0.1f,
                     .sustain = 0.2f, .duration = 0.1f, .release = 0.06f, .lowpass = 1300, .gain = 0.4f}},
    {"EnemyDeath", {.wave = Wave::Saw, .frequency = 520, .frequencyEnd = 80, .decay = 0.25f, .sustain = 0.2f,
                    .duration = 0.22f, .release = 0.08f, .lowpass = 2600, .lowpassEnd = 400, .gain = 0.35f},
     1.0f},
    {"CrateBreak", {.wave = Wave::Square, .frequency = 180, .frequencyEnd = 90, .layerRatio = 1.41f,
                    .noise = 0.7f, .decay = 0.2f, .duration = 0.16f, .release = 0.08f, .lowpass = 2600,
                    .lowpassEnd = 300, .gain = 0.5f}, 1.5f},
    {"Blast", {.frequency = 95, .frequencyEnd = 32, .noise = 0.65f, .attack = 0.004f, .decay = 0.5f,
               .sustain = 0.1f, .duration = 0.4f, .release = 0.3f, .lowpass = 1900, .lowpassEnd = 140,
               .gain = 0.8f}, 1.0f, 3},
    // B5 then E6: the classic bright two-note pick-up; runs raise it.
    {"Coin", {.wave = Wave::Square, .frequency = 987.8f, .arpeggio = {0, 5}, .arpeggioSteps = 2,
              .arpeggioSeconds = 0.06f, .decay = 0.2f, .sustain = 0.4f, .duration = 0.1f, .release = 0.18f,
              .lowpass = 6500, .gain = 0.22f}, 0.1f, 4},
    {"CoinCount", {.frequency = 1318.5f, .layerRatio = 2, .layerMix = 0.25f, .decay = 0.04f, .duration = 0.02f,
                   .release = 0.04f, .gain = 0.25f}, 0.3f, 3},
    {"KeyTaken", {.wave = Wave::Triangle, .frequency = 659.3f, .arpeggio = {0, 4, 7, 12}, .arpeggioSteps = 4,
                  .arpeggioSeconds = 0.05f, .decay = 0.3f, .sustain = 0.5f, .duration = 0.2f, .release = 0.25f,
                  .echoSeconds = 0.12f, .echoFeedback = 0.3f, .gain = 0.4f}, 0},
    {"ChestOpen", {.wave = Wave::Saw, .frequency = 110, .frequencyEnd = 230, .noise = 0.2f, .attack = 0.02f,
                   .decay = 0.2f, .sustain = 0.4f, .duration = 0.25f, .release = 0.1f, .lowpass = 600,
                   .lowpassEnd = 2200, .gain = 0.35f}},
    {"ChestPrize", {.frequency = 784, .layerRatio = 2, .layerMix = 0.3f, .arpeggio = {0, 4, 7, 12},
                    .arpeggioSteps = 4, .arpeggioSeconds = 0.07f, .decay = 0.3f, .sustain = 0.6f,
                    .duration = 0.3f, .release = 0.4f, .echoSeconds = 0.15f, .echoFeedback = 0.35f,
                    .gain = 0.4f}, 0},
    {"UnlockFill", {.wave = Wave::Triangle, .frequency = 400, .frequencyEnd = 1200, .vibratoHz = 12,
                    .vibratoSemitones = 0.3f, .attack = 0.05f, .sustain = 0.8f, .duration = 0.5f,
                    .release = 0.1f, .gain = 0.25f}, 0, 1},
    // C major climbing to the octave, then ringing out.
    {"Win", {.wave = Wave::Square, .frequency = 523.3f, .pulseWidth = 0.3f, .arpeggio = {0, 4, 7, 12},
             .arpeggioSteps = 4, .arpeggioSeconds = 0.12f, .decay = 0.4f, .sustain = 0.5f, .duration = 0.65f,
             .release = 0.5f, .lowpass = 5000, .echoSeconds = 0.18f, .echoFeedback = 0.3f, .gain = 0.33f},
     0, 1},
    {"Lose", {.wave = Wave::Triangle, .frequency = 392, .arpeggio = {0, -1, -3, -7}, .arpeggioSteps = 4,
              .arpeggioSeconds = 0.18f, .vibratoHz = 5, .vibratoSemitones = 0.25f, .decay = 0.3f,
              .sustain = 0.6f, .duration = 0.8f, .release = 0.4f, .lowpass = 2200, .gain = 0.45f}, 0, 1},
    {"SaveMeTick", {.frequency = 1000, .layerRatio = 1.5f, .layerMix = 0.3f, .decay = 0.05f, .duration = 0.03f,
                    .release = 0.05f, .gain = 0.3f}, 0, 2},
    {"ButtonTap", {.frequency = 620, .frequencyEnd = 900, .decay = 0.04f, .duration = 0.02f, .release = 0.04f,
                   .gain = 0.3f}, 0.3f, 2},
    {"BossEntrance", {.wave = Wave::Saw, .frequency = 55, .layerRatio = 1.5f, .layerMix = 0.45f,
                      .vibratoHz = 4, .vibratoSemitones = 0.2f, .attack = 0.12f, .decay = 0.4f, .sustain = 0.8f,
                      .duration = 1.0f, .release = 0.6f, .lowpass = 200, .lowpassEnd = 1400,
                      .resonance = 2, .gain = 0.55f}, 0, 1},
    {"NotEnoughCoins", {.wave = Wave::Square, .frequency = 185, .pulseWidth = 0.3f, .vibratoHz = 18,
                        .vibratoSemitones = 0.5f, .decay = 0.1f, .sustain = 0.6f, .duration = 0.22f,
                        .release = 0.06f, .lowpass = 1500, .gain = 0.3f}, 0, 1},
}};

}  // namespace

// Indexes without a range check, so `sound` must be a real enumerator: Sound::Coin is 12 and gets
// the thirteenth row. The reference points into the constant table and stays valid while the
// program runs. Bank() reads the definition from it once to render the clip, whereas GameSounds
// reads the name and limits on every play. Coin's variation is kept to 0.1 because SoundCues
// raises a run by one semitone a coin: the next coin is then still at least 0.8 higher, where the
// default 0.5 could cancel the step.
const SoundEntry& SoundEntryOf(Sound sound) { return kSounds[static_cast<size_t>(sound)]; }

}  // namespace game
