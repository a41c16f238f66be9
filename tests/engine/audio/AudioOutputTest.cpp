/*
 * Checks what sound output leaves behind: the bytes of a WAV file, the samples a device was given,
 * the requests recorded and the lines logged. Audio is reached through static calls, so a test
 * makes its World first, starts Audio with a device, a file, both or neither, then plays sounds
 * and runs frames. A fake output, pulled by hand, stands in for a device where exact sample counts
 * matter. A file is read back once the block holding its writer has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TempDataDir.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are on disk; a file that cannot be opened gives an empty
// vector.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian number from its highest byte down: 44 ac 00 00 becomes 0xac44, which is
// 44100. At most four bytes fit, and all of them must lie inside the vector.
uint32_t Field(const std::vector<unsigned char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

TEST(WavFile, WritesAMonoSixteenBitHeaderAndLittleEndianSamples) {
    testsupport::TempDataDir dir;
    const auto path = dir.path() / "out.wav";
    std::string error;
    {
        WavFile file;
        ASSERT_TRUE(file.Open(path.string(), 44100, error)) << error;
        const int16_t samples[] = {1, -2, 32767};
        file.Write(samples, 3);
    }
    const auto bytes = ReadFile(path);
    // 44 bytes of header and three samples of two bytes; the RIFF size leaves out the first eight
    // bytes, hence 42.
    ASSERT_EQ(bytes.size(), 50u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Field(bytes, 4, 4), 42u);
    EXPECT_EQ(Field(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Field(bytes, 24, 4), 44100u);
    EXPECT_EQ(Field(bytes, 34, 2), 16u);
    EXPECT_EQ(Field(bytes, 40, 4), 6u);
    EXPECT_EQ(Field(bytes, 44, 2), 1u);
    EXPECT_EQ(Field(bytes, 46, 2), 0xfffeu);

    WavFile nowhere;
    EXPECT_FALSE(nowhere.Open((dir.path() / "missing" / "out.wav").string(), 44100, error));
    EXPECT_FALSE(error.empty());
}

// What a headless run writes: the frames' time in samples, mixed from what the frames asked for.
std::vector<unsigned char> HeadlessMix(const std::filesystem::path& path, float musicGain, float fxGain) {
    // A tenth of a second; the sign flips every 20 samples, a square wave of about 1,100 Hz.
    std::vector<float> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 20) % 2 ? 0.5f : -0.5f;
    {
        World world;
        auto file = std::make_unique<WavFile>();
        std::string error;
        EXPECT_TRUE(file->Open(path.string(), Audio::kSampleRate, error)) << error;
        Audio::SetBusGain(AudioBus::Music, musicGain);
        Audio::SetBusGain(AudioBus::Effects, fxGain);
        // No device is asked for, so the file advances with the frames and not with the wall
        // clock, and two runs can match byte for byte.
        Audio::Start(false, std::move(file));
        const SoundClip clip = Audio::AddClip(tone);
        Audio::Play("tune", {.clip = clip, .bus = AudioBus::Music, .loop = true});
        world.Advance(0.5f);
        Audio::Play("hit", {.clip = clip});
        world.Advance(0.5f);
    }
    return ReadFile(path);
}

TEST(Audio, AHeadlessRunWritesItsFramesTimeReproduciblyAndMutedBusesAreSilent) {
    testsupport::TempDataDir dir;
    const auto both = HeadlessMix(dir.path() / "a.wav", 1, 1);
    ASSERT_EQ(both.size(), 44u + 2 * 44100) << "one second of frames, one second of samples";
    EXPECT_EQ(both, HeadlessMix(dir.path() / "b.wav", 1, 1));

    const auto silent = HeadlessMix(dir.path() / "c.wav", 0, 0);
    EXPECT_TRUE(std::all_of(silent.begin() + 44, silent.end(), [](unsigned char b) { return b == 0; }));

    // Music muted: only the hit, in the second half.
    const auto effects = HeadlessMix(dir.path() / "d.wav", 0, 1);
    // 44,100 bytes are 22,050 samples, the half second before the hit; the check stops 1,000
    // samples short of it.
    EXPECT_TRUE(std::all_of(effects.begin() + 44, effects.begin() + 44 + 44100 - 2000,
                            [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(
        std::any_of(effects.begin() + 44 + 44100, effects.end(), [](unsigned char b) { return b != 0; }));
}

TEST(Audio, WithoutAnOutputRequestsAreOnlyRecorded) {
    World world;
    EXPECT_FALSE(Audio::hasOutput());
    Audio::Play("coin", {.gain = 0.5f, .pitch = 1.2f});
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played()[0].name, "coin");
    EXPECT_FLOAT_EQ(Audio::played()[0].pitch, 1.2f);
}

TEST(Audio, NoDeviceIsOneLineAndTheGameGoesOnSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, since setenv may invalidate the pointer from getenv; the pointer is used afterwards
    // just to tell unset from set.
    const std::string kept = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Clear();
    {
        World world;
        Audio::Start(true);
        EXPECT_FALSE(Audio::deviceOpen());
        EXPECT_EQ(Log::Count("No audio device"), 1u);
        Audio::Play("coin", {});
        world.Advance(0.1f);
    }
    if (previous)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, TheDummyDeviceHearsTheMixAndTheFileGetsWhatItPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDataDir dir;
    const auto path = dir.path() / "device.wav";
    {
        // The device pulls in real time, so the world runs by the wall clock too.
        World world({.wallClock = true});
        auto file = std::make_unique<WavFile>();
        std::string error;
        ASSERT_TRUE(file->Open(path.string(), Audio::kSampleRate, error));
        Audio::Start(true, std::move(file));
        if (!Audio::deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
        const SoundClip clip = Audio::AddClip(std::vector<float>(44100, 0.25f));
        Audio::Play("drone", {.clip = clip, .loop = true});
        const double until = world.RealtimeNow() + 0.3;
        while (world.RealtimeNow() < until) world.Step(0.01f);
    }
    unsetenv("SDL_AUDIODRIVER");
    const auto bytes = ReadFile(path);
    EXPECT_GT(bytes.size(), 44u + 2 * 1024) << "the device pulled samples and the file kept them";
    EXPECT_EQ(Field(bytes, 40, 4), bytes.size() - 44);
}

// A sound output played by the test: it pulls from the mixer when told, as a device's thread would, and can
// be unplugged.
struct FakeLine {
    Mixer* mixer = nullptr;
    bool open = false, lost = false, keep = false;
    // played keeps everything for the test; untaken holds what TakePlayed has yet to hand over.
    std::vector<int16_t> played, untaken;

    // Runs on the test's own thread, so how much is mixed between two frames is fixed. The output
    // must have been opened first, as that sets the mixer.
    void Pull(int count) {
        std::vector<int16_t> samples(static_cast<size_t>(count));
        mixer->Mix(samples.data(), count);
        played.insert(played.end(), samples.begin(), samples.end());
        if (keep) untaken.insert(untaken.end(), samples.begin(), samples.end());
    }
};

// Audio takes ownership of the output, so its state lives in a FakeLine that the test keeps, can
// change and can read after Audio is done with it. The line must outlive the output.
class FakeOutput final : public AudioOutput {
public:
    explicit FakeOutput(FakeLine& line) : line_(line) {}
    bool Open(Mixer& mixer, bool keepPlayed, std::string&) override {
        line_.mixer = &mixer;
        line_.keep = keepPlayed;
        return line_.open = true;
    }
    void Close() override { line_.open = false; }
    bool isOpen() const override { return line_.open; }
    bool lost() const override { return line_.lost; }
    // Hands samples over in the order played and forgets them: of 700 waiting, a call with room
    // for 512 takes 512, the next takes 188, and one after that returns 0.
    size_t TakePlayed(int16_t* out, size_t max) override {
        const size_t n = std::min(max, line_.untaken.size());
        std::copy_n(line_.untaken.begin(), n, out);
        line_.untaken.erase(line_.untaken.begin(), line_.untaken.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }

private:
    FakeLine& line_;
};

std::vector<int16_t> SamplesOf(const std::vector<unsigned char>& wav) {
    std::vector<int16_t> samples;
    // Starts after the header and joins low and high byte; the cast turns 0xfffe back into -2. A
    // lone last byte is left out.
    for (size_t at = 44; at + 1 < wav.size(); at += 2)
        samples.push_back(static_cast<int16_t>(wav[at] | wav[at + 1] << 8));
    return samples;
}

// The file gets, sample for sample, what the device played; when the device goes away mid-game that is
// said once, nothing more is heard, the game plays on and the file goes on from the frames' time.
TEST(Audio, ADeviceThatGoesAwayIsOneWarningThenSilenceAndTheFileGoesOn) {
    testsupport::TempDataDir dir;
    const auto path = dir.path() / "device.wav";
    FakeLine line;
    Log::Clear();
    {
        World world;
        auto file = std::make_unique<WavFile>();
        std::string error;
        ASSERT_TRUE(file->Open(path.string(), Audio::kSampleRate, error)) << error;
        Audio::Start(std::make_unique<FakeOutput>(line), std::move(file));
        ASSERT_TRUE(Audio::deviceOpen());
        EXPECT_TRUE(line.keep) << "what it plays is kept for the file";
        const SoundClip clip = Audio::AddClip(std::vector<float>(4410, 0.25f));
        Audio::Play("drone", {.clip = clip, .loop = true});
        // None of these is the 735 samples of one frame: the file has to follow the device's
        // count, 3,024 in all, and not the 2,940 of four frames.
        for (const int pulled : {512, 700, 512, 1300}) {
            world.Step(1.0f / 60);
            line.Pull(pulled);
        }
        // One more frame after the last pull, so those 1,300 samples can reach the file before the
        // device is lost.
        world.Step(1.0f / 60);
        EXPECT_TRUE(std::any_of(line.played.begin(), line.played.end(), [](int16_t s) { return s != 0; }))
            << "the device heard the drone";
        const size_t heard = line.played.size();

        line.lost = true;
        for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 60);
        EXPECT_EQ(Log::Count("The audio device went away"), 1u);
        EXPECT_FALSE(Audio::deviceOpen());
        EXPECT_FALSE(line.open) << "closed, so nothing pulls from the mixer any more";
        EXPECT_EQ(line.played.size(), heard);
        Audio::Play("coin", {.clip = clip});
        EXPECT_EQ(Audio::played().back().name, "coin") << "the game goes on asking for sounds";
        EXPECT_TRUE(Audio::hasOutput()) << "the file still listens";
    }
    const std::vector<int16_t> written = SamplesOf(ReadFile(path));
    // Must hold before going on: std::equal reads as many samples from written as were played, and
    // the unsigned difference below would wrap if written were shorter.
    ASSERT_GE(written.size(), line.played.size());
    EXPECT_TRUE(std::equal(line.played.begin(), line.played.end(), written.begin()))
        << "the file begins with exactly what the device played";
    EXPECT_NEAR(static_cast<double>(written.size() - line.played.size()), 30 * Audio::kSampleRate / 60.0, 1)
        << "then the frames' time";
}

// Without a file, a device lost is silence: nothing listens and nothing is mixed.
TEST(Audio, ADeviceLostWithoutAFileLeavesNothingListening) {
    FakeLine line;
    Log::Clear();
    World world;
    // Without a file nobody needs the played samples, so the output is not asked to keep them.
    Audio::Start(std::make_unique<FakeOutput>(line));
    EXPECT_FALSE(line.keep);
    line.lost = true;
    for (int frame = 0; frame < 10; ++frame) world.Step(1.0f / 60);
    EXPECT_EQ(Log::Count("The audio device went away"), 1u);
    EXPECT_FALSE(Audio::hasOutput());
}

}  // namespace
}  // namespace engine
