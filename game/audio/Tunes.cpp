/*
 * Writes the two tunes as data: a tempo and a set of tracks, each an instrument with a string of
 * steps. TuneOf() builds both on first use and hands them out by enum number, and the sound bank
 * renders them to clips that loop. Every track here has 64 steps, four bars of 16, so that all
 * parts come round together; a step added to or dropped from one string would shift that part
 * against the others.
 */
#include "game/audio/GameSounds.h"

namespace game {
namespace {

using engine::Wave;

// Calm and open for drawing: C, A minor, F, G, one bar each, a bass, a plucked arpeggio, a slow tune
// and off-beat ticks.
engine::TuneDefinition DrawTune() {
    // A step lasts 60 / 100 / 4 = 0.15 s, so the 64 steps take 9.6 s. The slow tune's echo of 0.3
    // s is two steps, which keeps the repeats on the grid; a new tempo needs a new echo time.
    engine::TuneDefinition tune{.beatsPerMinute = 100, .stepsPerBeat = 4};
    tune.tracks = {
        {.instrument = {.wave = Wave::Triangle, .decay = 0.2f, .sustain = 0.6f, .release = 0.08f,
                        .lowpass = 900, .gain = 0.45f},
         .steps = "C3 - . . . . G3 . C3 - . . C4 . . .  A2 - . . . . E3 . A2 - . . A3 . . . "
                  "F2 - . . . . C3 . F2 - . . F3 . . .  G2 - . . . . D3 . G2 - . . G3 . . ."},
        {.instrument = {.wave = Wave::Square, .pulseWidth = 0.25f, .decay = 0.15f, .release = 0.1f,
                        .lowpass = 2500, .gain = 0.16f},
         .steps = "C5 . E5 . G5 . E5 . C5 . E5 . G5 . C6 .  A4 . C5 . E5 . C5 . A4 . C5 . E5 . A5 . "
                  "F4 . A4 . C5 . A4 . F4 . A4 . C5 . F5 .  G4 . B4 . D5 . B4 . G4 . B4 . D5 . G5 ."},
        {.instrument = {.wave = Wave::Triangle, .vibratoHz = 5, .vibratoSemitones = 0.1f, .attack = 0.02f,
                        .decay = 0.3f, .sustain = 0.7f, .release = 0.2f, .echoSeconds = 0.3f,
                        .echoFeedback = 0.25f, .gain = 0.3f},
         .steps = "E5 - - - G5 - - - C6 - - - - - - -  . . . . A5 - - - G5 - E5 - - - - - "
                  "F5 - - - A5 - - - C6 - - - A5 - - -  G5 - - - - - F5 - E5 - D5 - - - - -"},
        {.instrument = {.wave = Wave::Noise, .decay = 0.03f, .duration = 0.01f, .release = 0.02f,
                        .highpass = 6000, .gain = 0.12f},
         .steps = ". . C6 . . . C6 . . . C6 . . . C6 .  . . C6 . . . C6 . . . C6 . . . C6 . "
                  ". . C6 . . . C6 . . . C6 . . . C6 .  . . C6 . . . C6 . . . C6 . . . C6 ."},
    };
    return tune;
}

// Driving for the fight: A minor, F, C, G at a run, with a kick, a snare and a bright lead.
engine::TuneDefinition FightTune() {
    // A step lasts 60 / 132 / 4, about 0.114 s, and the loop about 7.3 s. The lead's echo of 0.227
    // s is again two steps and depends on this tempo. The last bar prepares the return to the
    // start: the bass ends on G#2, a semitone under the opening A2, and the kick and the snare add
    // extra hits.
    engine::TuneDefinition tune{.beatsPerMinute = 132, .stepsPerBeat = 4};
    tune.tracks = {
        {.instrument = {.wave = Wave::Saw, .decay = 0.1f, .sustain = 0.5f, .release = 0.04f, .lowpass = 700,
                        .gain = 0.22f},
         .steps = "A2 . A2 . A3 . A2 . A2 . A2 . A3 . G2 .  F2 . F2 . F3 . F2 . F2 . F2 . F3 . E2 . "
                  "C3 . C3 . C4 . C3 . C3 . C3 . C4 . B2 .  G2 . G2 . G3 . G2 . G2 . G2 . G3 . G#2 ."},
        {.instrument = {.frequency = 150, .frequencyEnd = 45, .decay = 0.12f, .duration = 0.05f,
                        .release = 0.05f, .gain = 0.36f},
         .steps = "D3 . . . D3 . . . D3 . . . D3 . . .  D3 . . . D3 . . . D3 . . . D3 . . . "
                  "D3 . . . D3 . . . D3 . . . D3 . . .  D3 . . . D3 . . . D3 . . . D3 . D3 ."},
        {.instrument = {.wave = Wave::Noise, .decay = 0.12f, .duration = 0.05f, .release = 0.04f,
                        .lowpass = 5000, .highpass = 800, .gain = 0.28f},
         .steps = ". . . . D4 . . . . . . . D4 . . .  . . . . D4 . . . . . . . D4 . . . "
                  ". . . . D4 . . . . . . . D4 . . .  . . . . D4 . . . . . . . D4 . D4 D4"},
        {.instrument = {.wave = Wave::Noise, .decay = 0.03f, .duration = 0.01f, .release = 0.02f,
                        .highpass = 7000, .gain = 0.1f},
         .steps = ". . C6 . . . C6 . . . C6 . . . C6 .  . . C6 . . . C6 . . . C6 . . . C6 . "
                  ". . C6 . . . C6 . . . C6 . . . C6 .  . . C6 . . . C6 . . . C6 . . . C6 ."},
        {.instrument = {.wave = Wave::Square, .decay = 0.2f, .sustain = 0.6f, .release = 0.1f, .lowpass = 3500,
                        .echoSeconds = 0.227f, .echoFeedback = 0.25f, .gain = 0.15f},
         .steps = "A4 - C5 - E5 - - - D5 - C5 - B4 - - -  A4 - - - C5 - F5 - E5 - - - C5 - - - "
                  "G4 - C5 - E5 - - - G5 - F5 - E5 - D5 -  D5 - - - B4 - - - G4 - - - B4 - D5 -"},
    };
    return tune;
}

}  // namespace

const engine::TuneDefinition& TuneOf(Music music) {
    // Built on the first call and shared by all worlds, unlike the rendered clips, which belong to
    // one world. The order must match the Music enum, and kMusicCount is a hand-written number:
    // raising it without adding a tune here would leave a default definition in the last place.
    static const engine::TuneDefinition tunes[kMusicCount] = {DrawTune(), FightTune()};
    // No range check: `music` must be one of the enumerators.
    return tunes[static_cast<size_t>(music)];
}

// Labels the voice and any render error. Everything but Draw gets the fight's name, so a third
// tune would need a case of its own.
const char* NameOf(Music music) { return music == Music::Draw ? "Draw Tune" : "Fight Tune"; }

}  // namespace game
