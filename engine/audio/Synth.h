#pragma once
#include <vector>

#include "engine/audio/SoundDefinition.h"

namespace engine {

// Turns a sound's parameters into mono samples in -1..1, the same samples for the same definition and rate.
class Synth {
public:
    static std::vector<float> Render(const SoundDefinition& sound, int sampleRate);
    // Adds the sound into `out` from sample `offset`, scaled by `level`; samples past the end wrap around
    // to the start when `wrap` is set (a loop's tail sounds over its start), else they are dropped.
    static void RenderInto(const SoundDefinition& sound, int sampleRate, std::vector<float>& out, size_t offset,
                           float level, bool wrap);
};

}  // namespace engine
