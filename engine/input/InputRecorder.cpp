#include "engine/input/InputRecorder.h"

#include "engine/input/InputSystem.h"

namespace engine {

InputRecorder::InputRecorder(InputSystem& input) : input_(input) {
    input_.consumed = [this](int64_t frame, std::span<const InputQueue::Event> events) {
        // A frame can consume twice only if the system ran twice in it; keep one entry per frame.
        if (recording_.frames.empty() || recording_.frames.back().frame != frame)
            recording_.frames.push_back({frame, {}});
        auto& list = recording_.frames.back().events;
        list.insert(list.end(), events.begin(), events.end());
    };
}

InputRecorder::~InputRecorder() { input_.consumed = nullptr; }

}  // namespace engine
