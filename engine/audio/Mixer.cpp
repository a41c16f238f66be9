/*
 * Mixes voices into 16-bit mono samples, split between two threads. The calls that control sound
 * run on the game's side and only push commands into a single-producer, single-consumer ring; Mix,
 * run by whoever needs samples, applies them all and then renders in chunks. Voices, buses and the
 * limiter are touched by Mix alone once constructed, which is why they need no lock. Each voice is
 * added to its bus, each bus is scaled by its gain and duck, and the sum goes through a peak
 * limiter.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/SpscQueue.h"

namespace engine {
namespace {

enum class CommandType : uint8_t { Play, SetVoice, Stop, StopBus, BusGain, Duck };

// Copied through the ring by value, but the clip is only a pointer and a length, so the samples
// must stay alive for as long as a voice may play them.
struct Command {
    CommandType type = CommandType::Play;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    uint16_t maxInstances = 0;
    VoiceId voice = 0;
    SoundClip clip{};
    float a = 0, b = 0, c = 0;  // the command's values, in the order of its queuing call
};

// A level moving linearly towards a target, one step per sample.
struct Ramp {
    float value = 0, target = 0, step = 0;

    void To(float goal, float seconds, int rate) {
        target = goal;
        const float samples = std::max(1.0f, seconds * rate);
        // From 0 to 1 in 0.02 s at 44100 Hz is 882 samples, a step of about 0.0011. A time of 0
        // counts as one sample, so the level jumps on the next one.
        step = std::abs(goal - value) / samples;
    }
    float Next() {
        // Clamping to the target makes the ramp land on it exactly; settled() and the freeing of
        // stopped voices compare for equality and rely on that.
        if (value < target) value = std::min(target, value + step);
        else if (value > target) value = std::max(target, value - step);
        return value;
    }
    bool settled() const { return value == target; }
};

struct Voice {
    VoiceId id = 0;  // 0 = free
    SoundClip clip;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    bool stopping = false;  // freed once its gain reaches 0
    uint64_t started = 0;   // order of starting, for choosing who gives way
    double position = 0;
    Ramp pitch{}, gain{};
};

struct Bus {
    Ramp gain, duck;
    int64_t duckHoldSamples = 0;
    float duckRecoverSeconds = 0;
};

constexpr int kChunk = 256;  // samples mixed at a time

}  // namespace

struct Mixer::State {
    SpscQueue<Command, 1024> queue;
    std::array<Voice, kMaxVoices> voices{};
    std::array<Bus, kAudioBusCount> buses{};
    uint64_t started = 0;
    float limiterEnvelope = 0;
    float limiterRelease = 0;  // per-sample decay of the envelope
    // The one value the mixing side hands back to the game's side.
    std::atomic<int> active{0};
    float bus[kAudioBusCount][kChunk]{};
};

Mixer::Mixer(MixerSettings settings) : settings_(settings), state_(std::make_unique<State>()) {
    // Ramps start at 0, which would leave every bus silent until its gain was set.
    for (Bus& bus : state_->buses) {
        bus.gain.value = bus.gain.target = 1;
        bus.duck.value = bus.duck.target = 1;
    }
    // The envelope falls to 1/e, about 37%, in the release time: with 0.1 s at 44100 Hz that takes
    // 4410 samples. The floor of 1 ms keeps the divisor above zero.
    state_->limiterRelease =
        std::exp(-1.0f / (std::max(0.001f, settings_.limiterReleaseSeconds) * settings_.sampleRate));
}

Mixer::~Mixer() = default;

// The id is chosen here rather than in Mix, so the caller can queue SetVoice or Stop for it at
// once; the ring's order puts them after the Play. Zero is skipped on wrap-around because it marks
// a free voice.
VoiceId Mixer::Play(const PlayRequest& request) {
    const VoiceId id = nextVoice_++;
    if (nextVoice_ == 0) nextVoice_ = 1;
    // An empty clip gets an id that matches no voice. Mix reads a sample before it checks the
    // length, so such a clip must not reach it.
    if (!request.clip.samples || request.clip.length == 0) return id;
    Command command{.type = CommandType::Play,
                    .bus = request.bus,
                    .loop = request.loop,
                    .maxInstances = static_cast<uint16_t>(std::clamp(request.maxInstances, 0, kMaxVoices)),
                    .voice = id,
                    .clip = request.clip,
                    .a = request.gain,
                    .b = request.pitch,
                    .c = request.fadeInSeconds};
    // A full ring drops the command and counts it instead of waiting; the caller still gets an id.
    if (!state_->queue.Push(command)) ++dropped_;
    return id;
}

void Mixer::SetVoice(VoiceId voice, float gain, float pitch, float rampSeconds) {
    if (!state_->queue.Push({.type = CommandType::SetVoice, .voice = voice, .a = gain, .b = pitch, .c = rampSeconds}))
        ++dropped_;
}

void Mixer::Stop(VoiceId voice, float fadeSeconds) {
    if (!state_->queue.Push({.type = CommandType::Stop, .voice = voice, .a = fadeSeconds})) ++dropped_;
}

void Mixer::StopBus(AudioBus bus, float fadeSeconds) {
    if (!state_->queue.Push({.type = CommandType::StopBus, .bus = bus, .a = fadeSeconds})) ++dropped_;
}

void Mixer::SetBusGain(AudioBus bus, float gain, float rampSeconds) {
    if (!state_->queue.Push({.type = CommandType::BusGain, .bus = bus, .a = gain, .b = rampSeconds})) ++dropped_;
}

void Mixer::Duck(AudioBus bus, float gain, float holdSeconds, float recoverSeconds) {
    if (!state_->queue.Push(
            {.type = CommandType::Duck, .bus = bus, .a = gain, .b = holdSeconds, .c = recoverSeconds}))
        ++dropped_;
}

int Mixer::activeVoices() const { return state_->active.load(std::memory_order_relaxed); }

namespace {

// The voice a new one takes: a free one, else the oldest of the same clip past its cap, else the oldest
// effect (music gives way last).
Voice& ChooseVoice(std::array<Voice, Mixer::kMaxVoices>& voices, const Command& command) {
    Voice* oldestOfClip = nullptr;
    int ofClip = 0;
    for (Voice& voice : voices) {
        if (voice.id == 0 || voice.clip.samples != command.clip.samples) continue;
        ++ofClip;
        if (!oldestOfClip || voice.started < oldestOfClip->started) oldestOfClip = &voice;
    }
    // Checked before looking for a free voice, so the cap holds even when some are idle: with a
    // cap of 3 and three playing, the fourth replaces the oldest. A cap of 0 means no limit.
    if (command.maxInstances > 0 && ofClip >= command.maxInstances) return *oldestOfClip;
    Voice* oldest = nullptr;
    for (Voice& voice : voices) {
        if (voice.id == 0) return voice;
        // If the scan meets music started 1st, then effects started 5th and 3rd, the choice moves
        // from the music to the 5th and ends at the 3rd. Music is taken only when no voice plays
        // an effect.
        const bool better = !oldest || (voice.bus == AudioBus::Effects && oldest->bus == AudioBus::Music) ||
                            (voice.bus == oldest->bus && voice.started < oldest->started);
        if (better) oldest = &voice;
    }
    return *oldest;
}

}  // namespace

void Mixer::Mix(int16_t* out, int frames) {
    State& s = *state_;
    const int rate = settings_.sampleRate;
    // Commands take effect only at the start of a call, so a change waits up to one buffer: 512
    // samples at 44100 Hz are about 12 ms.
    for (Command command; s.queue.Pop(command);) {
        switch (command.type) {
            case CommandType::Play: {
                Voice& voice = ChooseVoice(s.voices, command);
                voice = Voice{.id = command.voice,
                              .clip = command.clip,
                              .bus = command.bus,
                              .loop = command.loop,
                              .started = ++s.started};
                // The floor keeps the position moving forward; at a pitch of 0 a one-shot would
                // never end and never free its voice.
                voice.pitch.value = voice.pitch.target = std::max(0.01f, command.b);
                voice.gain.value = command.c > 0 ? 0 : command.a;
                voice.gain.To(command.a, command.c, rate);
                break;
            }
            case CommandType::SetVoice:
            case CommandType::Stop:
                for (Voice& voice : s.voices) {
                    // A voice that has ended or been replaced no longer carries this id, so a late
                    // command for it changes nothing.
                    if (voice.id != command.voice) continue;
                    if (command.type == CommandType::Stop) {
                        voice.stopping = true;
                        voice.gain.To(0, command.a, rate);
                    } else if (!voice.stopping) {
                        // Skipped for a stopping voice, since a new gain target would undo its
                        // fade to 0 and keep it from being freed.
                        voice.gain.To(command.a, command.c, rate);
                        voice.pitch.To(std::max(0.01f, command.b), command.c, rate);
                    }
                }
                break;
            case CommandType::StopBus:
                for (Voice& voice : s.voices)
                    if (voice.id != 0 && voice.bus == command.bus) {
                        voice.stopping = true;
                        voice.gain.To(0, command.a, rate);
                    }
                break;
            case CommandType::BusGain:
                s.buses[static_cast<size_t>(command.bus)].gain.To(std::max(0.0f, command.a), command.b, rate);
                break;
            case CommandType::Duck: {
                Bus& bus = s.buses[static_cast<size_t>(command.bus)];
                bus.duck.To(std::clamp(command.a, 0.0f, 1.0f), 0.08f, rate);
                // The hold includes the 0.08 s fall: holding for 0.5 s at 44100 Hz counts about
                // 25578 samples. It is above zero even for a hold of 0, so the recovery below is
                // certain to start. A new duck replaces the level and hold of a running one.
                bus.duckHoldSamples = static_cast<int64_t>((0.08f + std::max(0.0f, command.b)) * rate);
                bus.duckRecoverSeconds = command.c;
                break;
            }
        }
    }

    int active = 0;
    for (int done = 0; done < frames;) {
        const int count = std::min(kChunk, frames - done);
        for (auto& bus : s.bus) std::fill_n(bus, count, 0.0f);
        for (Voice& voice : s.voices) {
            if (voice.id == 0) continue;
            float* into = s.bus[static_cast<size_t>(voice.bus)];
            const float* samples = voice.clip.samples;
            const uint32_t length = voice.clip.length;
            for (int i = 0; i < count; ++i) {
                const uint32_t at = static_cast<uint32_t>(voice.position);
                const float fraction = static_cast<float>(voice.position - at);
                const float a = samples[at];
                // Interpolates between neighbours: position 10.25 gives three quarters of sample
                // 10 and one quarter of sample 11. Past the last sample a loop blends into its
                // first, which hides the seam, and a one-shot into silence.
                const float b = at + 1 < length ? samples[at + 1] : (voice.loop ? samples[0] : 0.0f);
                into[i] += (a + (b - a) * fraction) * voice.gain.Next();
                voice.position += voice.pitch.Next();
                if (voice.position >= length) {
                    if (!voice.loop) {
                        voice.id = 0;
                        break;
                    }
                    // Subtracting, rather than setting 0, keeps the fraction, so the loop's pitch
                    // stays even: with length 100, position 100.4 becomes 0.4.
                    voice.position -= length;
                }
            }
            // Tested once per chunk, so a faded voice may add a few more samples at gain 0. A
            // voice merely set to gain 0 is not stopping and keeps its place.
            if (voice.stopping && voice.gain.settled() && voice.gain.value == 0) voice.id = 0;
        }
        for (int i = 0; i < count; ++i) {
            float sample = 0;
            for (int b = 0; b < kAudioBusCount; ++b) {
                Bus& bus = s.buses[static_cast<size_t>(b)];
                // The count reaches 0 once per duck, and that sample starts the climb back to 1.
                // Duck and bus gain are separate ramps that multiply, so changing the volume
                // during a duck does not cancel it.
                if (bus.duckHoldSamples > 0 && --bus.duckHoldSamples == 0)
                    bus.duck.To(1, bus.duckRecoverSeconds, rate);
                sample += s.bus[b][i] * bus.gain.Next() * bus.duck.Next();
            }
            // Peak limiter: the envelope jumps to every peak and decays slowly, and the gain keeps the
            // peak at the ceiling, so the output never clips and loud moments do not pump.
            const float peak = std::abs(sample);
            // With a ceiling of 0.9, a sum of 1.8 sets the envelope to 1.8 and is halved to 0.9. A
            // sample of 0.3 just after it is still roughly halved, until the envelope has decayed
            // below the ceiling.
            s.limiterEnvelope = std::max(peak, s.limiterEnvelope * s.limiterRelease);
            if (s.limiterEnvelope > settings_.limiterCeiling)
                sample *= settings_.limiterCeiling / s.limiterEnvelope;
            out[done + i] = static_cast<int16_t>(std::lrintf(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        }
        done += count;
    }
    for (const Voice& voice : s.voices) active += voice.id != 0;
    // Relaxed order is enough, as the count guards no other data. It is as of the last Mix, so
    // plays still queued are not in it.
    s.active.store(active, std::memory_order_relaxed);
}

}  // namespace engine
