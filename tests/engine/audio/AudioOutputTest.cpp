#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TempDataDir.h"

namespace engine {
namespace {

std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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
    std::vector<float> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 20) % 2 ? 0.5f : -0.5f;
    {
        World world;
        auto file = std::make_unique<WavFile>();
        std::string error;
        EXPECT_TRUE(file->Open(path.string(), Audio::kSampleRate, error)) << error;
        Audio::SetBusGain(AudioBus::Music, musicGain);
        Audio::SetBusGain(AudioBus::Effects, fxGain);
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
    EXPECT_TRUE(std::all_of(effects.begin() + 44, effects.begin() + 44 + 44100 - 2000,
                            [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(std::any_of(effects.begin() + 44 + 44100, effects.end(), [](unsigned char b) { return b != 0; }));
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
    if (previous) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, TheDummyDeviceHearsTheMixAndTheFileGetsWhatItPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDataDir dir;
    const auto path = dir.path() / "device.wav";
    {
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

}  // namespace
}  // namespace engine
