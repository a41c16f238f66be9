#pragma once
#include <array>
#include <cstdint>

namespace engine {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

// One synthesised sound: an oscillator (with an optional second one at a frequency ratio) and white noise,
// shaped by an envelope and a resonant low-pass and a high-pass filter, with an optional echo. Every field
// has a neutral default, so a sound is a few lines of what makes it itself.
struct SoundDefinition {
    Wave wave = Wave::Sine;
    float frequency = 440;   // Hz at the start, > 0
    float frequencyEnd = 0;  // Hz reached at the end of the sound (exponential glide); 0 = no glide
    float pulseWidth = 0.5f; // square waves: fraction of the cycle that is high, 0.05..0.95
    float layerRatio = 0;    // a second oscillator of the same wave at frequency × ratio; 0 = none
    float layerMix = 0.5f;   // its level next to the first, 0..1
    float noise = 0;         // white noise mixed over the oscillator, 0..1 (1 = noise only)
    // An arpeggio: the first `arpeggioSteps` entries, semitones above the frequency, each held
    // `arpeggioSeconds`; the last one holds to the end.
    std::array<int8_t, 4> arpeggio{};
    int arpeggioSteps = 0;       // how many of `arpeggio` are used, 0..4
    float arpeggioSeconds = 0;   // > 0 when steps are used
    float vibratoHz = 0;         // pitch wobble rate
    float vibratoSemitones = 0;  // its depth

    // Envelope, seconds: rise to full, fall to the sustain level, hold until `duration`, then release.
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0;  // 0..1
    float duration = 0.1f;
    float release = 0.05f;

    float lowpass = 0;     // Hz at the start; 0 = open
    float lowpassEnd = 0;  // Hz at the end (exponential glide); 0 = stays at `lowpass`
    float resonance = 0.7f;  // filter Q, 0.5..8
    float highpass = 0;      // Hz; 0 = none

    float echoSeconds = 0;   // delay of each repeat; 0 = no echo
    float echoFeedback = 0;  // level of each repeat relative to the one before, 0..0.8

    float gain = 0.5f;      // peak level, 0..1
    uint32_t noiseSeed = 1;  // the same seed gives the same noise

    // Seconds until the last echo has died away (the envelope's end when there is no echo).
    float Length() const;
};

}  // namespace engine
