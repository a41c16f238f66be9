#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace engine {

enum class AudioBus : uint8_t { Music, Effects };
inline constexpr int kAudioBusCount = 2;

// Samples a voice plays: mono at the mixer's rate, owned elsewhere and unchanged while a voice plays them.
struct SoundClip {
    const float* samples = nullptr;
    uint32_t length = 0;
};

// A voice asked for; the mixer hands out ids as it queues, so a voice can be changed before it sounds.
using VoiceId = uint32_t;

struct PlayRequest {
    SoundClip clip{};
    AudioBus bus = AudioBus::Effects;
    float gain = 1;           // 0..1 (a little more is allowed; the limiter holds the sum)
    float pitch = 1;          // playback speed: 2 = an octave up
    bool loop = false;
    float fadeInSeconds = 0;  // 0 = at once
    // At most this many voices of the same clip; the oldest of them gives way. 0 = only the voice cap.
    int maxInstances = 0;
};

struct MixerSettings {
    int sampleRate = 44100;
    float limiterCeiling = 0.89f;         // peak output level, 0..1 (about -1 dBFS)
    float limiterReleaseSeconds = 0.25f;  // how fast the gain comes back after a peak
};

// Mixes up to kMaxVoices voices on two buses into 16-bit mono, through a peak limiter, so that twenty
// coins at once never clip. The queuing calls belong to one thread (the game's) and Mix to one other (the
// audio device's, or the game's own when there is no device): they meet only in a lock-free queue, and
// mixing never allocates.
class Mixer {
public:
    static constexpr int kMaxVoices = 32;

    explicit Mixer(MixerSettings settings = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Queuing side. A full queue drops the request (and counts it).
    VoiceId Play(const PlayRequest& request);
    void SetVoice(VoiceId voice, float gain, float pitch, float rampSeconds = 0.02f);
    void Stop(VoiceId voice, float fadeSeconds = 0.02f);
    void StopBus(AudioBus bus, float fadeSeconds);
    // The bus's level (volume, 0 = muted), reached over `rampSeconds`.
    void SetBusGain(AudioBus bus, float gain, float rampSeconds = 0.05f);
    // The bus sinks to `gain` quickly, stays there `holdSeconds`, then comes back over `recoverSeconds`.
    void Duck(AudioBus bus, float gain, float holdSeconds, float recoverSeconds = 0.6f);
    int droppedRequests() const { return dropped_; }

    // Mixing side: the next `frames` samples.
    void Mix(int16_t* out, int frames);
    int activeVoices() const;  // as the last Mix left them
    int sampleRate() const { return settings_.sampleRate; }

private:
    struct State;
    MixerSettings settings_;
    std::unique_ptr<State> state_;
    VoiceId nextVoice_ = 1;
    int dropped_ = 0;
};

}  // namespace engine
