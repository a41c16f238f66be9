/*
 * Feeds known waves into a Mixer and judges it by the samples that come out and by its counts of
 * active voices and dropped requests. A request such as Play waits in a queue that mixing empties,
 * so a test mixes some samples before it reads the result. No device or World is involved: time
 * passes by the number of samples mixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// A full-scale square wave of `length` samples.
std::vector<float> Loud(size_t length) {
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i) samples[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    return samples;
}

// Points into the vector without copying, so the vector must stay alive and unresized while the
// mixer may read it.
SoundClip ClipOf(const std::vector<float>& samples) {
    return {samples.data(), static_cast<uint32_t>(samples.size())};
}

std::vector<int16_t> MixFor(Mixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(Mixer, TwentyLoudVoicesAtOnceStayUnderTheCeiling) {
    Mixer mixer;
    const std::vector<float> coin = Loud(44100);
    // Pitches from 1 to 1.19 let the waves drift against one another, so their sum keeps changing.
    for (int i = 0; i < 20; ++i) mixer.Play({.clip = ClipOf(coin), .pitch = 1 + 0.01f * i});
    const std::vector<int16_t> out = MixFor(mixer, 4410);
    EXPECT_LE(Peak(out), static_cast<int>(0.89f * 32767) + 1);
    EXPECT_GT(Peak(out), 25000) << "the limiter holds the peak at its ceiling, not far below";
    EXPECT_EQ(mixer.activeVoices(), 20);
}

TEST(Mixer, VoicesBeyondTheCapAndAClipsOwnCapReplaceTheOldest) {
    Mixer mixer;
    const std::vector<float> music = Loud(44100), shot = Loud(44100), coin = Loud(44100);
    mixer.Play({.clip = ClipOf(music), .bus = AudioBus::Music, .loop = true});
    for (int i = 0; i < 40; ++i) mixer.Play({.clip = ClipOf(shot), .gain = 0.01f});
    MixFor(mixer, 64);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);

    Mixer capped;
    // Twenty coins capped at four leave four voices; the shot is another clip, outside that cap,
    // and makes five.
    for (int i = 0; i < 20; ++i) capped.Play({.clip = ClipOf(coin), .maxInstances = 4});
    capped.Play({.clip = ClipOf(shot)});
    MixFor(capped, 64);
    EXPECT_EQ(capped.activeVoices(), 5);
}

TEST(Mixer, AMutedBusIsDigitalSilenceAndTheOtherPlaysOn) {
    const std::vector<float> tune = Loud(44100), hit = Loud(44100);
    Mixer mixer;
    mixer.SetBusGain(AudioBus::Music, 0, 0);
    mixer.Play({.clip = ClipOf(tune), .bus = AudioBus::Music, .loop = true});
    for (int16_t s : MixFor(mixer, 2000)) ASSERT_EQ(s, 0);
    mixer.Play({.clip = ClipOf(hit), .gain = 0.3f});
    // 0.3 lies below the limiter's ceiling of 0.89, so a lone voice comes out at its own level,
    // about 9,830.
    EXPECT_NEAR(Peak(MixFor(mixer, 2000)), 0.3f * 32767, 2);
}

TEST(Mixer, StoppedAndEndedVoicesFreeTheirPlaceAndLoopsPlayOn) {
    const std::vector<float> shortClip = Loud(1000), loop = Loud(1000);
    Mixer mixer;
    mixer.Play({.clip = ClipOf(shortClip)});
    const VoiceId looping = mixer.Play({.clip = ClipOf(loop), .loop = true});
    MixFor(mixer, 5000);
    EXPECT_EQ(mixer.activeVoices(), 1) << "the short clip ended, the loop goes round";
    mixer.Stop(looping, 0.01f);
    // The fade takes 441 samples at 44,100 a second: samples 100 and 400 lie within it, the last
    // one after it. The wave's magnitude is constant, so a smaller value means a lower gain.
    const std::vector<int16_t> fading = MixFor(mixer, 1000);
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(fading.back(), 0);
    EXPECT_GT(std::abs(fading[100]), std::abs(fading[400])) << "it fades out rather than clicking off";
}

TEST(Mixer, VoiceChangesRampAndDuckingComesBack) {
    std::vector<float> dc(44100, 0.5f);
    Mixer mixer;
    const VoiceId drone = mixer.Play({.clip = ClipOf(dc), .bus = AudioBus::Music, .loop = true});
    EXPECT_NEAR(MixFor(mixer, 100).back(), 0.5f * 32767, 2);
    mixer.SetVoice(drone, 0.25f, 1, 0.01f);
    EXPECT_NEAR(MixFor(mixer, 1000).back(), 0.125f * 32767, 2);
    // The duck multiplies the voice's own gain: 0.5 * 0.25 * 0.2 is 0.025, and 0.125 returns when
    // it is over.
    mixer.Duck(AudioBus::Music, 0.2f, 0.1f, 0.1f);
    const std::vector<int16_t> ducked = MixFor(mixer, 44100 / 2);
    EXPECT_NEAR(ducked[44100 / 8], 0.025f * 32767, 2) << "sunk during the hold";
    EXPECT_NEAR(ducked.back(), 0.125f * 32767, 2) << "back after the recovery";
}

TEST(Mixer, AFullQueueDropsRequestsAndCountsThem) {
    const std::vector<float> clip = Loud(100);
    Mixer mixer;
    // 1,024 requests fit, so six of 1,030 are dropped; the count is a running total that mixing
    // does not reset.
    for (int i = 0; i < 1030; ++i) mixer.Play({.clip = ClipOf(clip)});
    EXPECT_EQ(mixer.droppedRequests(), 6);
    MixFor(mixer, 10);
    mixer.Play({.clip = ClipOf(clip)});
    EXPECT_EQ(mixer.droppedRequests(), 6) << "mixing empties the queue";
}

}  // namespace
}  // namespace engine
