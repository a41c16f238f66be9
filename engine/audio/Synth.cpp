/*
 * Renders a sound definition into float samples, with no state kept between calls, so the result
 * depends on the arguments alone. Render sizes a buffer from SoundDefinition::Length and hands it
 * to RenderInto, which builds the dry note in a scratch buffer: pitch, oscillators, noise,
 * filters, then envelope. The echo is then fed back inside that scratch buffer, and the result is
 * added to the caller's samples. Length and RenderInto must agree on the note's length and the
 * feedback cap, or tails would be cut short.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Softens the step of a square or saw wave at each wrap, so high notes do not alias into hiss.
double PolyBlep(double phase, double increment) {
    // The correction runs from -1 at phase 0 to 0 one increment later, and from 0 up to 1 just
    // before the wrap. A saw, which subtracts it, thus passes through 0 on both sides of its jump.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1;
    }
    if (phase > 1 - increment) {
        const double t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator(Wave wave, double phase, double increment, double pulseWidth) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1 - 4 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, increment);
        case Wave::Square: {
            double value = phase < pulseWidth ? 1 : -1;
            value += PolyBlep(phase, increment);
            // The falling edge sits at `pulseWidth`, so the phase is shifted to put that edge at
            // 0, where PolyBlep expects a step.
            value -= PolyBlep(std::fmod(phase + 1 - pulseWidth, 1.0), increment);
            return value;
        }
        case Wave::Noise:
            // Silent here: RenderInto raises the noise mix to 1 for this wave.
            return 0;
    }
    return 0;
}

// A state-variable filter in its trapezoidal form: stable at any cutoff below half the rate.
struct Filter {
    double ic1 = 0, ic2 = 0;
    double a1 = 0, a2 = 0, a3 = 0, k = 1;

    void Tune(double cutoff, double q, int rate) {
        // The tangent below grows without bound towards half the rate, so the cutoff stops at 0.45
        // of it.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double g = std::tan(std::numbers::pi * cutoff / rate);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double LowPass(double in) {
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // The two integrator states carry over from sample to sample and survive a Tune, so the
        // cutoff can move during a note.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return v2;
    }
};

// Level at `t` seconds. The strict comparisons also skip a zero attack or decay before its
// division is reached. The release level comes from one recursive call just before `duration`;
// asking at `duration` itself would recurse forever.
double Envelope(const SoundDefinition& s, double t) {
    if (t < s.attack) return t / s.attack;
    double level = s.sustain;
    if (t < s.attack + s.decay) level = 1 - (1 - s.sustain) * (t - s.attack) / s.decay;
    if (t < s.duration) return level;
    // Release from wherever the envelope stood when the note ended.
    const double held = s.duration < s.attack ? s.duration / s.attack : Envelope(s, s.duration - 1e-9);
    if (s.release <= 0) return 0;
    return std::max(0.0, held * (1 - (t - s.duration) / s.release));
}

// Equal fractions give equal pitch ratios: from 400 to 100, halfway is 200. `from` must be above 0
// when there is a target.
double Glide(double from, double to, double fraction) {
    return to > 0 ? from * std::pow(to / from, fraction) : from;
}

}  // namespace

float SoundDefinition::Length() const {
    float length = std::max(duration, attack) + std::max(release, 0.0f);
    // Repeats until they are 40 dB down, at most eight.
    if (echoSeconds > 0 && echoFeedback > 0) {
        // The cap keeps the logarithm below zero. Feedback 0.5 gives 6.64, so 7 repeats; 0.8 gives
        // 21, cut to 8.
        const float feedback = std::min(echoFeedback, 0.8f);
        const int repeats = std::min(8, static_cast<int>(std::ceil(std::log(0.01f) / std::log(feedback))));
        length += echoSeconds * repeats;
    }
    return length;
}

std::vector<float> Synth::Render(const SoundDefinition& sound, int sampleRate) {
    std::vector<float> out(static_cast<size_t>(std::ceil(sound.Length() * sampleRate)));
    RenderInto(sound, sampleRate, out, 0, 1, false);
    return out;
}

void Synth::RenderInto(const SoundDefinition& s, int rate, std::vector<float>& out, size_t offset, float level,
                       bool wrap) {
    // Also keeps the wrap at the end from taking a remainder by zero.
    if (out.empty()) return;
    const double noteSeconds = std::max(s.duration, s.attack) + std::max(s.release, 0.0f);
    const size_t noteSamples = static_cast<size_t>(std::ceil(noteSeconds * rate));
    // A delay under one sample truncates to 0 and turns the echo off; otherwise each sample would
    // be added to itself.
    const size_t echoDelay = static_cast<size_t>(std::max(0.0f, s.echoSeconds) * rate);
    const size_t total = static_cast<size_t>(std::ceil(s.Length() * rate));
    const double feedback = std::clamp(s.echoFeedback, 0.0f, 0.8f);
    const double pulseWidth = std::clamp(s.pulseWidth, 0.05f, 0.95f);
    const double q = std::clamp(s.resonance, 0.5f, 8.0f);
    const double highpassCoefficient = s.highpass > 0 ? std::exp(-kTwoPi * s.highpass / rate) : 0;

    // The dry note first, then the echo folds it onto itself.
    std::vector<float> note(echoDelay > 0 && feedback > 0 ? total : noteSamples);
    Filter filter;
    double phase = 0, layerPhase = 0, highpassState = 0;
    // Xorshift never leaves 0, so seed 0 is played as seed 1.
    uint32_t noise = s.noiseSeed ? s.noiseSeed : 1;
    for (size_t i = 0; i < noteSamples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Glides span the note with its release but not the echo tail.
        const double fraction = t / noteSeconds;
        double frequency = Glide(s.frequency, s.frequencyEnd, fraction);
        if (s.arpeggioSteps > 0 && s.arpeggioSeconds > 0) {
            // With 3 steps of 0.05 s, t = 0.12 picks entry 2, which then holds. The second bound
            // keeps the index inside the four entries.
            const int step = std::min(s.arpeggioSteps - 1, static_cast<int>(t / s.arpeggioSeconds));
            frequency *= std::exp2(s.arpeggio[static_cast<size_t>(std::min(step, 3))] / 12.0);
        }
        if (s.vibratoHz > 0) frequency *= std::exp2(s.vibratoSemitones / 12.0 * std::sin(kTwoPi * s.vibratoHz * t));
        // Half a cycle per sample is the highest pitch the rate can carry.
        const double increment = std::min(frequency / rate, 0.5);
        double value = Oscillator(s.wave, phase, increment, pulseWidth);
        if (s.layerRatio > 0) {
            const double layerIncrement = std::min(increment * s.layerRatio, 0.5);
            value = value * (1 - s.layerMix) +
                    Oscillator(s.wave, layerPhase, layerIncrement, pulseWidth) * s.layerMix;
            // The layer keeps its own phase because its ratio need not be whole.
            layerPhase = std::fmod(layerPhase + layerIncrement, 1.0);
        }
        phase = std::fmod(phase + increment, 1.0);
        // xorshift: the same noise for the same seed on every platform.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // Maps the 32-bit state to -1..1: 2147483648 becomes 0.
        const double white = static_cast<double>(noise) / 2147483648.0 - 1;
        const double noiseMix = s.wave == Wave::Noise ? 1.0 : s.noise;
        value = value * (1 - noiseMix) + white * noiseMix;
        if (s.lowpass > 0) {
            // Retuning costs a tangent and often a power, so it happens once in 32 samples. Sample
            // 0 is included, since an untuned filter outputs only zeros.
            if (i % 32 == 0) filter.Tune(Glide(s.lowpass, s.lowpassEnd, fraction), q, rate);
            value = filter.LowPass(value);
        }
        if (s.highpass > 0) {
            // A one-pole low-pass follows the slow part of the signal; subtracting it leaves the
            // highs.
            highpassState = highpassCoefficient * highpassState + (1 - highpassCoefficient) * value;
            value -= highpassState;
        }
        note[i] = static_cast<float>(value * Envelope(s, t) * s.gain);
    }
    // Runs forwards in place, so it reads samples that already hold earlier echoes: feedback 0.5
    // gives repeats at 0.5, 0.25, 0.125.
    if (note.size() > noteSamples)
        for (size_t i = echoDelay; i < note.size(); ++i)
            note[i] += static_cast<float>(note[i - echoDelay] * feedback);

    for (size_t i = 0; i < note.size(); ++i) {
        size_t at = offset + i;
        if (at >= out.size()) {
            if (!wrap) break;
            // The remainder handles tails longer than the whole loop: in 1000 samples, position
            // 2150 lands on 150.
            at %= out.size();
        }
        out[at] += note[i] * level;
    }
}

}  // namespace engine
