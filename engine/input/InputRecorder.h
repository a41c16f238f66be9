#pragma once
#include "engine/input/InputRecording.h"

namespace engine {

class InputSystem;

// Writes down, per frame, the events the input system used, while it lives.
class InputRecorder {
public:
    explicit InputRecorder(InputSystem& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The events so far; the caller fills in the session's seed, sizes, step and frame count.
    const InputRecording& recording() const { return recording_; }
    InputRecording& recording() { return recording_; }

private:
    InputSystem& input_;
    InputRecording recording_;
};

}  // namespace engine
