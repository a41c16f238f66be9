#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundDefinition.h"

namespace engine {

// One voice of a tune: an instrument and the notes it plays, one token per step, separated by spaces:
// a note ("C4", "F#3", "Bb5"), "." for a rest or "-" to hold the note before for another step.
struct TuneTrack {
    SoundDefinition instrument{};  // its frequency is replaced by each note's; its duration by the note's
    std::string steps{};
    float level = 1;  // 0..1
};

// A looping tune: tracks of the same number of steps sequenced at a tempo. Its tails wrap around to the
// start, so the loop has no seam.
struct TuneDefinition {
    float beatsPerMinute = 120;
    int stepsPerBeat = 4;
    std::vector<TuneTrack> tracks{};
};

class Tune {
public:
    // The tune's loop as mono samples; empty when a track's steps are not understood (`error` names the
    // track and the token).
    static std::vector<float> Render(const TuneDefinition& tune, int sampleRate, std::string& error);
    // A note name as a frequency (A4 = 440 Hz); 0 when it is not a note.
    static float NoteFrequency(const std::string& name);
};

}  // namespace engine
