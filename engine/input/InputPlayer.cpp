/*
 * Replays a recording through the system's feed hook, with one cursor that only moves forward.
 */
#include "engine/input/InputPlayer.h"

#include "engine/input/InputSystem.h"

namespace engine {

InputPlayer::InputPlayer(InputSystem& input, InputRecording recording)
    : input_(input), recording_(std::move(recording)) {
    input_.feed = [this](int64_t frame, InputQueue& queue) {
        // Entries older than the asked frame are skipped, not fed late.
        const auto& frames = recording_.frames;
        while (next_ < frames.size() && frames[next_].frame < frame) ++next_;
        if (next_ < frames.size() && frames[next_].frame == frame)
            for (const InputQueue::Event& event : frames[next_++].events) queue.Push(event);
    };
}

// The hook captures this, so it must not outlive the player.
InputPlayer::~InputPlayer() { input_.feed = nullptr; }

}  // namespace engine
