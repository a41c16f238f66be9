#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputQueue.h"

namespace engine {

// A played session's input, frame by frame, and what a replay needs to start the same way. Saved as a small
// JSON file; see InputRecording.cpp for its shape.
struct InputRecording {
    static constexpr int kFormatVersion = 1;

    struct Frame {
        int64_t frame = 0;  // the world's frame count (the first stepped frame is 1)
        std::vector<InputQueue::Event> events;
    };

    uint64_t seed = 0;
    int screenWidth = 0;  // pixels the event positions are in, > 0
    int screenHeight = 0;
    int windowWidth = 0;  // window size in points; 0 when the session ran without a window
    int windowHeight = 0;
    float frameSeconds = 1.0f / 60.0f;  // the fixed step of every frame, seconds in (0, 1]
    int64_t frameCount = 0;             // frames the session ran
    std::vector<Frame> frames;          // only frames that used events, in increasing order

    // False, with the reason in `error`, when the file cannot be written.
    bool Save(const std::filesystem::path& path, std::string& error) const;
    // Null, with a reason naming the file, when it is missing, unreadable, not JSON, of another version or
    // malformed.
    [[nodiscard]] static std::optional<InputRecording> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace engine
