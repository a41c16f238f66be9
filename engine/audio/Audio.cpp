/*
 * Gives the current world one sound system and forwards the static Audio calls to it. Play
 * requests are recorded either way, while the mixer's queue is fed when a device or a file hears
 * the mix. With a device open, its callback does the mixing and the end of each frame only copies
 * what was played into the file. Without one, the frame itself mixes as many samples as its time
 * is worth. Start closes the running device before it swaps the file or the output.
 */
#include "engine/audio/Audio.h"

#include <array>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class AudioSystem final : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {FrameStage::FrameEnd}; }

    ~AudioSystem() override { Shut(); }
    void OnWorldClosing() override { Shut(); }

    void Run(FrameStage, float deltaSeconds) override {
        if (device->isOpen() && device->lost()) {
            Log::Warning("The audio device went away: the game goes on silent");
            DrainDevice();
            device->Close();
            // The file goes on from the frames' time.
            seconds = 0;
            // Restarts together with the seconds, since samples mixed by the device were not
            // counted here. The same frame then goes on below and mixes its own time.
            mixed = 0;
        }
        // The callback is the mixer's reader while the device is open, so the frame must not call
        // Mix as well: two threads would then change the voices and pop a queue made for one
        // consumer.
        if (device->isOpen()) {
            DrainDevice();
            return;
        }
        if (!file) return;
        seconds += deltaSeconds;
        // Taken from the running total, so rounding never builds up: four frames of 1/144 s give
        // 1225 samples, not 4 × 306 = 1224.
        const int64_t due = std::llround(seconds * Audio::kSampleRate) - mixed;
        if (due <= 0) return;
        scratch.resize(static_cast<size_t>(due));
        mixer.Mix(scratch.data(), static_cast<int>(due));
        file->Write(scratch.data(), scratch.size());
        mixed += due;
    }

    void DrainDevice() {
        if (!file) return;
        int16_t taken[4096];
        for (size_t n; (n = device->TakePlayed(taken, std::size(taken))) > 0;) file->Write(taken, n);
    }

    // Runs at the world's closing and again in the destructor; the second time finds no file and a
    // closed device. The device pointer is never null, as Start returns before it would store an
    // empty one.
    void Shut() {
        DrainDevice();
        device->Close();  // before the clips and the mixer it reads go
        file.reset();
    }

    bool hasOutput() const { return device->isOpen() || file != nullptr; }

    Mixer mixer{{.sampleRate = Audio::kSampleRate}};
    std::unique_ptr<AudioOutput> device = std::make_unique<AudioDevice>();
    std::unique_ptr<WavFile> file;
    std::deque<std::vector<float>> clips;  // a deque: adding one never moves those being played
    std::deque<PlayedSound> played;
    std::vector<int16_t> scratch;
    std::array<float, kAudioBusCount> busGains{1, 1};  // kept, so that a later start begins at them
    double seconds = 0;  // frame time since the file started, when the mixer follows the frames
    int64_t mixed = 0;
    // Incremented before use, so the first id is 0x80000001 and none is the 0 that Play returns
    // without a world.
    VoiceId unheardVoices = 0x80000000u;
};

AudioSystem* Find() { return World::HasCurrent() ? World::Current().FindSystem<AudioSystem>() : nullptr; }
AudioSystem& Get() { return World::Current().GetSystem<AudioSystem>(); }

// The mixer when something hears it; null otherwise, so that nothing piles up in its queue.
Mixer* Heard() {
    AudioSystem* system = Find();
    return system && system->hasOutput() ? &system->mixer : nullptr;
}

const std::deque<PlayedSound>& Empty() {
    static const std::deque<PlayedSound> empty;
    return empty;
}

}  // namespace

void Audio::Start(bool device, std::unique_ptr<WavFile> file) {
    Start(device ? std::make_unique<AudioDevice>() : nullptr, std::move(file));
}

void Audio::Start(std::unique_ptr<AudioOutput> output, std::unique_ptr<WavFile> file) {
    AudioSystem& system = Get();
    system.device->Close();
    system.file = std::move(file);
    // Gains set while nothing listened were kept only in busGains. They are queued before the
    // device opens, with no ramp, so its first callback already mixes at them.
    for (int bus = 0; bus < kAudioBusCount; ++bus)
        system.mixer.SetBusGain(static_cast<AudioBus>(bus), system.busGains[static_cast<size_t>(bus)], 0);
    if (!output) return;
    system.device = std::move(output);
    std::string error;
    // After a failure the closed device stays in place, and Run feeds the file, if there is one,
    // from the frames' time.
    if (!system.device->Open(system.mixer, system.file != nullptr, error))
        Log::Warning("No audio device (" + error + "): the game goes on silent");
}

bool Audio::hasOutput() {
    const AudioSystem* system = Find();
    return system && system->hasOutput();
}

bool Audio::deviceOpen() {
    const AudioSystem* system = Find();
    return system && system->device->isOpen();
}

// Needs a current world. The clip is a bare pointer and a length into the stored vector, so it
// must not be used once the world's system is gone.
SoundClip Audio::AddClip(std::vector<float> samples) {
    auto& clips = Get().clips;
    clips.push_back(std::move(samples));
    return {clips.back().data(), static_cast<uint32_t>(clips.back().size())};
}

VoiceId Audio::Play(std::string_view name, const PlayRequest& request) {
    if (!World::HasCurrent()) return 0;
    AudioSystem& system = Get();
    system.played.push_back({std::string(name), request.bus, request.gain, request.pitch,
                             World::Current().RealtimeNow()});
    if (system.played.size() > kKeptRecords) system.played.pop_front();
    // Unheard voices still get an id of their own, so that callers treat them alike.
    return system.hasOutput() ? system.mixer.Play(request) : ++system.unheardVoices;
}

void Audio::SetVoice(VoiceId voice, float gain, float pitch, float rampSeconds) {
    if (Mixer* mixer = Heard()) mixer->SetVoice(voice, gain, pitch, rampSeconds);
}

void Audio::Stop(VoiceId voice, float fadeSeconds) {
    if (Mixer* mixer = Heard()) mixer->Stop(voice, fadeSeconds);
}

void Audio::StopBus(AudioBus bus, float fadeSeconds) {
    if (Mixer* mixer = Heard()) mixer->StopBus(bus, fadeSeconds);
}

// The gain is remembered even when nobody listens, for the next Start; a duck in the same
// situation is simply lost.
void Audio::SetBusGain(AudioBus bus, float gain, float rampSeconds) {
    if (!World::HasCurrent()) return;
    Get().busGains[static_cast<size_t>(bus)] = gain;
    if (Mixer* mixer = Heard()) mixer->SetBusGain(bus, gain, rampSeconds);
}

void Audio::Duck(AudioBus bus, float gain, float holdSeconds, float recoverSeconds) {
    if (Mixer* mixer = Heard()) mixer->Duck(bus, gain, holdSeconds, recoverSeconds);
}

const std::deque<PlayedSound>& Audio::played() {
    const AudioSystem* system = Find();
    return system ? system->played : Empty();
}

void Audio::ClearRecord() {
    if (AudioSystem* system = Find()) system->played.clear();
}

}  // namespace engine
