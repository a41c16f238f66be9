#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputRecording.h"

struct CommandLine;
namespace engine {
class InputPlayer;
class InputRecorder;
class World;
}  // namespace engine

// The replay feeding one world's input and the recorder writing it down. Both work on the world's input
// system, so they must end before the world does: keep this in the world's scope, declared after it.
class AttachedInput {
public:
    AttachedInput(AttachedInput&&) noexcept;
    AttachedInput& operator=(AttachedInput&&) noexcept;
    ~AttachedInput();

    // After the last frame: writes the recording, if one was asked for. False with a message.
    [[nodiscard]] bool Finish(std::string& error);

private:
    friend class InputSession;
    explicit AttachedInput(engine::World& world);

    engine::World* world_;
    std::string recordPath_;
    std::unique_ptr<engine::InputPlayer> player_;
    std::unique_ptr<engine::InputRecorder> recorder_;
};

// What --record and --replay ask of a run: the recording to replay (its seed, sizes and frame step decide
// how the run starts) and the file the run's own input goes to when it ends.
class InputSession {
public:
    // Loads the replay and makes sure the recording can be written, before anything is played.
    // False with a message naming the file.
    bool Open(const CommandLine& line, std::string& error);

    const engine::InputRecording* replay() const { return replay_ ? &*replay_ : nullptr; }
    // The replay's seed, else the command line's.
    uint64_t seed() const { return seed_; }
    bool recording() const { return !recordPath_.empty(); }
    // Recording and replaying need every frame to step the same time.
    bool fixedFrames() const { return replay_ || recording(); }
    float frameSeconds() const { return replay_ ? replay_->frameSeconds : 1.0f / 60.0f; }

    // Before the first frame. `windowWidth`/`windowHeight` are 0 for a run without a window.
    [[nodiscard]] AttachedInput Attach(engine::World& world, int windowWidth, int windowHeight) const;

private:
    std::optional<engine::InputRecording> replay_;
    std::string recordPath_;
    uint64_t seed_ = 0;
};
