// Audio costs: one device buffer of a full mix, and making every sound the game has at start.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/Tune.h"
#include "game/audio/GameSounds.h"

namespace {
using namespace engine;

// Samples per second, for rendering as well as mixing.
constexpr int kRate = 44100;

void BM_MixVoices(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const std::vector<float> clip =
        Synth::Render({.wave = Wave::Saw, .frequency = 220, .sustain = 1, .duration = 2, .lowpass = 3000}, kRate);
    Mixer mixer({.sampleRate = kRate});
    // Looping keeps all voices sounding however long the run lasts, though the clip is only 2
    // seconds. Each has its own pitch, from 0.8 up to 1.203 for the last of 32, so they move
    // through the clip at different speeds.
    for (int i = 0; i < voices; ++i)
        mixer.Play({.clip = {clip.data(), static_cast<uint32_t>(clip.size())},
                    .bus = i == 0 ? AudioBus::Music : AudioBus::Effects,
                    .gain = 0.3f,
                    .pitch = 0.8f + 0.013f * i,
                    .loop = true});
    std::vector<int16_t> buffer(kRate / 100);  // 10 ms
    // One mix before the count is taken keeps any first-use work out of the time and the
    // allocations.
    mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        mixer.Mix(buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    ReportAllocations(state, before, "allocs/buffer");
    state.SetLabel("one 10 ms buffer");
}
BENCHMARK(BM_MixVoices)->Arg(32)->Unit(benchmark::kMicrosecond);

// What a world with sound output does once at start: every sound of the table and both tunes.
void BM_SynthesiseEverySound(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        // Reset each round, so the counter below reports one round's sound and not the sum over
        // all iterations.
        samples = 0;
        for (int i = 0; i < game::kSoundCount; ++i)
            samples += Synth::Render(game::SoundEntryOf(static_cast<game::Sound>(i)).sound, kRate).size();
        for (game::Music music : {game::Music::Draw, game::Music::Fight}) {
            std::string error;
            samples += Tune::Render(game::TuneOf(music), kRate, error).size();
        }
    }
    // Samples over the rate give playing time: 441000 samples would be 10 seconds. Read next to
    // the time per round, it shows how much faster than playback the synthesis runs.
    state.counters["seconds of sound"] = static_cast<double>(samples) / kRate;
    state.SetLabel("all sounds and tunes");
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
