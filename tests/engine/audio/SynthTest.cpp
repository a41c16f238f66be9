/*
 * Renders sound and tune definitions to samples and measures them with simple tools: zero
 * crossings for pitch, the peak for level, differences between neighbours for brightness.
 * Rendering needs no mixer or device, and a definition rendered twice must give equal samples. A
 * tune is laid out in steps on a loop of fixed length, so its tests look at slices of that loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/Tune.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

int ZeroCrossings(const std::vector<float>& samples, size_t from, size_t to) {
    int crossings = 0;
    // A wave crosses twice per cycle; zero counts as positive. Starting at from + 1 keeps the look
    // back at the previous sample inside the range.
    for (size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Energy left after a crude differentiator: how much of the sound is high frequencies.
double Brightness(const std::vector<float>& samples) {
    double sum = 0;
    // The sum grows with length and level as well, so the sounds compared should be alike in both.
    for (size_t i = 1; i < samples.size(); ++i) sum += std::pow(samples[i] - samples[i - 1], 2);
    return sum;
}

TEST(Synth, RendersTheEnvelopesLengthAtTheDefinitionsPitchAndLevel) {
    const SoundDefinition tone{.frequency = 1000, .attack = 0.01f, .sustain = 1, .duration = 0.2f,
                               .release = 0.1f, .gain = 0.5f};
    const std::vector<float> samples = Synth::Render(tone, kRate);
    // The attack lies inside the duration: 0.2 s and the 0.1 s release make 13,230 samples.
    EXPECT_NEAR(static_cast<double>(samples.size()), 0.3 * kRate, 1);
    EXPECT_NEAR(Peak(samples), 0.5f, 0.01f);
    // 1 kHz crosses zero 2,000 times a second: 200 in the tenth of a second of its sustain.
    EXPECT_NEAR(ZeroCrossings(samples, kRate / 20, kRate * 3 / 20), 200, 2);
    EXPECT_LT(std::abs(samples.back()), 1e-3f) << "the release ends at silence";
    EXPECT_EQ(samples, Synth::Render(tone, kRate)) << "the same definition gives the same samples";
}

TEST(Synth, GlidesArpeggiosFiltersAndEchoesShapeTheSound) {
    const SoundDefinition rising{.frequency = 200, .frequencyEnd = 800, .sustain = 1, .duration = 0.5f,
                                 .release = 0};
    const std::vector<float> glide = Synth::Render(rising, kRate);
    EXPECT_GT(ZeroCrossings(glide, glide.size() * 3 / 4, glide.size()),
              2 * ZeroCrossings(glide, 0, glide.size() / 4));

    // Twelve semitones double the pitch: 500 Hz crosses zero 100 times in the first tenth of a
    // second, 1,000 Hz 200 times in the second.
    const SoundDefinition jump{.frequency = 500, .arpeggio = {0, 12}, .arpeggioSteps = 2,
                               .arpeggioSeconds = 0.1f, .sustain = 1, .duration = 0.2f, .release = 0};
    const std::vector<float> octave = Synth::Render(jump, kRate);
    EXPECT_NEAR(ZeroCrossings(octave, kRate / 10, kRate / 5), 2 * ZeroCrossings(octave, 0, kRate / 10), 3);

    SoundDefinition noise{.wave = Wave::Noise, .sustain = 1, .duration = 0.2f, .noiseSeed = 7};
    const std::vector<float> open = Synth::Render(noise, kRate);
    noise.lowpass = 500;
    EXPECT_LT(Brightness(Synth::Render(noise, kRate)), Brightness(open) / 10);
    noise.lowpass = 0;
    noise.noiseSeed = 8;
    EXPECT_NE(Synth::Render(noise, kRate), open) << "another seed, other noise";

    // The click is over after 0.02 s, well before the repeat at 0.1 s, so the two do not overlap
    // and the repeat can be measured alone.
    const SoundDefinition click{.attack = 0.001f, .duration = 0.01f, .release = 0.01f, .echoSeconds = 0.1f,
                                .echoFeedback = 0.5f};
    const std::vector<float> echoed = Synth::Render(click, kRate);
    ASSERT_GT(echoed.size(), static_cast<size_t>(kRate / 5));
    const std::vector<float> firstRepeat(echoed.begin() + kRate / 10, echoed.begin() + kRate / 10 + kRate / 50);
    EXPECT_NEAR(Peak(firstRepeat), 0.5f * Peak(echoed), 0.02f);
}

TEST(Tune, NoteNamesAreTheirFrequencies) {
    // A frequency of 0 marks a name that is refused: an unknown letter, no octave, two octave
    // digits or a lower-case note.
    const std::pair<const char*, float> cases[] = {
        {"A4", 440}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb5", 932.33f}, {"A0", 27.5f},
        {"H4", 0},   {"C", 0},        {"C#", 0},       {"C44", 0},       {"c4", 0}};
    for (const auto& [name, hz] : cases) EXPECT_NEAR(Tune::NoteFrequency(name), hz, 0.02f) << name;
}

TEST(Tune, StepsAreSequencedAtTheTempoAndTailsWrapIntoTheLoop) {
    TuneDefinition tune{.beatsPerMinute = 120, .stepsPerBeat = 2};  // a step is a quarter of a second
    // The note fills the last quarter second, and its 0.3 s release runs on to 1.3 s, which lands
    // on the first 0.3 s of the loop. From there to 0.75 s nothing may sound.
    tune.tracks.push_back({.instrument = {.sustain = 1, .release = 0.3f}, .steps = ". . . A4"});
    std::string error;
    const std::vector<float> loop = Tune::Render(tune, kRate, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(loop.size(), static_cast<size_t>(kRate));
    EXPECT_EQ(Peak({loop.begin() + kRate * 3 / 10, loop.begin() + kRate * 3 / 4}), 0.0f) << "rests are silent";
    EXPECT_GT(Peak({loop.begin(), loop.begin() + kRate / 10}), 0.1f) << "the last note's release wraps around";

    tune.tracks.push_back({.steps = "C4 - x4 ."});
    EXPECT_TRUE(Tune::Render(tune, kRate, error).empty());
    // Tracks and steps are counted from one.
    EXPECT_EQ(error, "track 2, step 3: \"x4\" is not a note, \".\" or \"-\"");
}

TEST(Tune, HeldStepsLengthenTheNote) {
    TuneDefinition tune{.beatsPerMinute = 120, .stepsPerBeat = 2};
    // Each dash holds the note one step more, here up to 0.75 s. The third step must still sound,
    // and the last is silent by its middle.
    tune.tracks.push_back({.instrument = {.sustain = 1, .release = 0.01f}, .steps = "A4 - - ."});
    std::string error;
    const std::vector<float> loop = Tune::Render(tune, kRate, error);
    EXPECT_GT(Peak({loop.begin() + kRate / 2, loop.begin() + kRate * 5 / 8}), 0.3f);
    EXPECT_EQ(Peak({loop.begin() + kRate * 7 / 8, loop.end()}), 0.0f);
}

}  // namespace
}  // namespace engine
