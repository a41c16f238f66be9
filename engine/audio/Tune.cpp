/*
 * Turns step text into one mixed loop. Render first splits the tracks into tokens to find the
 * longest, which sets the loop's length, then has Synth add each note at its step's position. A
 * bad token discards the whole result; a tune without steps is also empty, but leaves `error`
 * untouched.
 */
#include "engine/audio/Tune.h"

#include <cmath>
#include <sstream>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

std::vector<std::string> Tokens(const std::string& steps) {
    std::vector<std::string> tokens;
    std::istringstream in(steps);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

}  // namespace

float Tune::NoteFrequency(const std::string& name) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') semitone += 1, ++at;
    else if (name[at] == 'b') semitone -= 1, ++at;
    // Exactly one octave digit must remain; the length test comes first, so "C#" is rejected
    // before reading past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
    const int octave = name[at] - '0';
    // Semitones from A4: "C4" gives -9 (about 261.6 Hz), "Bb5" gives 13. "Cb4" gives -10,
    // correctly B3.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::exp2(fromA4 / 12.0f);
}

std::vector<float> Tune::Render(const TuneDefinition& tune, int sampleRate, std::string& error) {
    // Both divisors must be above 0. 120 beats of 4 steps give 0.125 s.
    const double stepSeconds = 60.0 / tune.beatsPerMinute / tune.stepsPerBeat;
    size_t stepCount = 0;
    std::vector<std::vector<std::string>> tracks;
    for (const TuneTrack& track : tune.tracks) {
        tracks.push_back(Tokens(track.steps));
        stepCount = std::max(stepCount, tracks.back().size());
    }
    std::vector<float> out(static_cast<size_t>(std::llround(stepCount * stepSeconds * sampleRate)));
    for (size_t t = 0; t < tracks.size(); ++t) {
        const std::vector<std::string>& tokens = tracks[t];
        for (size_t step = 0; step < tokens.size(); ++step) {
            const std::string& token = tokens[step];
            // Holds were already counted by their note; one with no note before it is silent.
            if (token == "." || token == "-") continue;
            const float frequency = NoteFrequency(token);
            if (frequency <= 0) {
                error = "track " + std::to_string(t + 1) + ", step " + std::to_string(step + 1) + ": \"" + token +
                        "\" is not a note, \".\" or \"-\"";
                return {};
            }
            size_t held = 1;
            while (step + held < tokens.size() && tokens[step + held] == "-") ++held;
            SoundDefinition note = tune.tracks[t].instrument;
            note.frequency = frequency;
            // Scaling the glide's target keeps its interval: an instrument going 440 to 220 plays
            // 880 to 440.
            if (note.frequencyEnd > 0) note.frequencyEnd *= frequency / tune.tracks[t].instrument.frequency;
            // The last tenth is left for the release, so repeated notes stay distinct.
            note.duration = static_cast<float>(held * stepSeconds * 0.9);
            // Computed from the step index, so rounding never accumulates.
            const size_t at = static_cast<size_t>(std::llround(step * stepSeconds * sampleRate));
            Synth::RenderInto(note, sampleRate, out, at, tune.tracks[t].level, true);
        }
    }
    return out;
}

}  // namespace engine
