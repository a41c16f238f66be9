#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioOutput;
class WavFile;

struct PlayedSound {
    std::string name;
    AudioBus bus = AudioBus::Effects;
    float gain = 1;
    float pitch = 1;
    double realtime = 0;  // seconds since start-up when it was asked for
};

// The current world's sound: one mixer, heard through the platform's device and/or written to a WAV file.
// Without a device, the mixer is advanced by the frames' time at the end of each frame, so a headless run
// writes the same file every time. Without either output, requests are only recorded (for tests). Every
// call here only queues: the mixing happens on the device's thread.
class Audio {
public:
    static constexpr int kSampleRate = 44100;

    // `device`: open the platform's output; when there is none, one line says so and the game goes on
    // silent. `file`: an open file that receives every sample mixed from now on.
    static void Start(bool device, std::unique_ptr<WavFile> file = nullptr);
    // The same with `output` in place of the platform's device (a test's stand-in).
    static void Start(std::unique_ptr<AudioOutput> output, std::unique_ptr<WavFile> file = nullptr);
    // Whether anything hears the mix (a device or a file): without, sounds need not be made at all.
    static bool hasOutput();
    static bool deviceOpen();

    // Keeps the samples for the world's life and returns them as a clip to play.
    static SoundClip AddClip(std::vector<float> samples);

    // `name` is for the record only.
    static VoiceId Play(std::string_view name, const PlayRequest& request);
    static void SetVoice(VoiceId voice, float gain, float pitch, float rampSeconds = 0.02f);
    static void Stop(VoiceId voice, float fadeSeconds = 0.02f);
    static void StopBus(AudioBus bus, float fadeSeconds);
    static void SetBusGain(AudioBus bus, float gain, float rampSeconds = 0.05f);
    static void Duck(AudioBus bus, float gain, float holdSeconds, float recoverSeconds = 0.6f);

    // This world's requests, oldest first; only the last kKeptRecords are kept.
    static const std::deque<PlayedSound>& played();
    static void ClearRecord();
    static constexpr size_t kKeptRecords = 1000;
};

}  // namespace engine
