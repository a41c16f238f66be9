#pragma once
#include <cstddef>

#include "engine/input/InputRecording.h"

namespace engine {

class InputSystem;

// While it lives, the input system gets the recorded events on their frames and nothing else: what the
// window, tests or the bot push is dropped, so a replay cannot drift from its recording.
class InputPlayer {
public:
    InputPlayer(InputSystem& input, InputRecording recording);
    ~InputPlayer();
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    const InputRecording& recording() const { return recording_; }

private:
    InputSystem& input_;
    InputRecording recording_;
    size_t next_ = 0;  // the first recorded frame not yet fed
};

}  // namespace engine
