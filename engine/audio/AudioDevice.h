#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// Where the mix is heard, pulling samples from a mixer on a thread of its own. What it played can be copied
// out (for a recording of the session) through a lock-free ring the game drains each frame.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing `mixer` (which must outlive the output); false with the reason when there is none.
    // `keepPlayed`: what is played is kept for TakePlayed.
    virtual bool Open(Mixer& mixer, bool keepPlayed, std::string& error) = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;
    // The output stopped on its own (unplugged, the sound server went away).
    virtual bool lost() const = 0;
    // Moves up to `max` of the samples played since the last call into `out`; returns how many.
    virtual size_t TakePlayed(int16_t* out, size_t max) = 0;
};

// The platform's sound device (SDL's).
class AudioDevice final : public AudioOutput {
public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open(Mixer& mixer, bool keepPlayed, std::string& error) override;
    void Close() override;
    bool isOpen() const override;
    bool lost() const override;
    size_t TakePlayed(int16_t* out, size_t max) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
