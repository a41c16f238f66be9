#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// The platform's sound output, pulling samples from a mixer on its own thread. What it played can be
// copied out (for a recording of the session) through a lock-free ring the game drains each frame.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts playing `mixer` (which must outlive the device); false with the reason when there is no
    // device. `keepPlayed`: what the device plays is kept for TakePlayed.
    bool Open(Mixer& mixer, bool keepPlayed, std::string& error);
    void Close();
    bool isOpen() const;
    // The device stopped on its own (unplugged, the sound server went away).
    bool lost() const;
    // Moves up to `max` of the samples played since the last call into `out`; returns how many.
    size_t TakePlayed(int16_t* out, size_t max);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
