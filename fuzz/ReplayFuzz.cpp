// libFuzzer target: any bytes as a replay file (an input recording). Reading must neither crash nor touch
// memory it does not own; a recording it accepts must keep its promises (a usable frame step and screen,
// frames in increasing order), save and read back the same, and play through the input system.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"

namespace {

// This process's scratch files, removed when it exits.
struct Scratch {
    // The process id keeps fuzzers running side by side out of each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("inkguard-fuzz-replay-" + std::to_string(getpid()));
    Scratch() { std::filesystem::create_directories(folder); }
    ~Scratch() {
        std::error_code error;
        // The overload with an error code doesn't throw on a file system error, which in a
        // destructor would end the process.
        std::filesystem::remove_all(folder, error);
    }
};

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "replay: %s\n", what);
    // Aborting is what makes libFuzzer count the input as a failure.
    std::abort();
}

// Compares exactly, floats included, so saving may not round anything. A NaN would differ even
// from itself; the caller has already ruled that out for positions and the frame step.
bool Same(const engine::InputRecording& a, const engine::InputRecording& b) {
    if (a.seed != b.seed || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
        a.windowWidth != b.windowWidth || a.windowHeight != b.windowHeight ||
        a.frameSeconds != b.frameSeconds || a.frameCount != b.frameCount ||
        a.frames.size() != b.frames.size())
        return false;
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const auto& x = a.frames[i];
        const auto& y = b.frames[i];
        // The event counts must match before the loop below indexes both lists with one counter.
        if (x.frame != y.frame || x.events.size() != y.events.size()) return false;
        for (size_t e = 0; e < x.events.size(); ++e)
            if (x.events[e].kind != y.events[e].kind || x.events[e].id != y.events[e].id ||
                x.events[e].position != y.events[e].position)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetEcho(false);
    static const Scratch scratch;
    static engine::World world;
    const std::filesystem::path file = scratch.folder / "replay.json";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load opens it; truncating drops the tail of a longer earlier input.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::string error;
    std::optional<engine::InputRecording> recording = engine::InputRecording::Load(file, error);
    if (!recording) {
        // Refusing is a proper outcome for arbitrary bytes, provided that it comes with a message.
        if (error.empty()) Fault("refused without a reason");
        return 0;
    }
    // Written as a negated range so that NaN, which fails every comparison, is caught too.
    if (!(recording->frameSeconds > 0 && recording->frameSeconds <= 1)) Fault("a frame step out of (0, 1]");
    if (recording->screenWidth <= 0 || recording->screenHeight <= 0) Fault("a screen without pixels");
    // Starts at the second frame, so an empty or one-frame recording passes. Equal numbers count
    // as out of order: 3, 3 is a fault.
    for (size_t i = 1; i < recording->frames.size(); ++i)
        if (recording->frames[i].frame <= recording->frames[i - 1].frame) Fault("frames out of order");
    for (const auto& frame : recording->frames)
        for (const auto& event : frame.events)
            if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y))
                Fault("a position not finite");

    const std::filesystem::path copy = scratch.folder / "again.json";
    if (!recording->Save(copy, error)) Fault("an accepted recording does not save");
    std::optional<engine::InputRecording> again = engine::InputRecording::Load(copy, error);
    if (!again || !Same(*recording, *again)) Fault("saved and read back, the recording differs");

    // Its first frames played on the world's next frames, as a replay feeds them.
    constexpr size_t kPlayedFrames = 16;
    // A copy, because it is cut, renumbered and moved away while the loop below still needs the
    // original's frame count.
    engine::InputRecording played = *recording;
    if (played.frames.size() > kPlayedFrames) played.frames.resize(kPlayedFrames);
    // The static world's frame count carries on from input to input, so recorded numbers may lie
    // in the past or far ahead. At frame count 40, the kept frames become 41, 42, 43 and so on,
    // with gaps closed.
    const int64_t start = engine::Time::frameCount() + 1;
    for (size_t i = 0; i < played.frames.size(); ++i) played.frames[i].frame = start + int64_t(i);
    {
        // The inner scope destroys the player before the input system is reset.
        engine::InputPlayer player(world.GetSystem<engine::InputSystem>(), std::move(played));
        // One step more than there are frames: 3 frames take 4 steps, none takes 1, and 16 or more
        // take 17.
        for (size_t i = 0; i <= recording->frames.size() && i <= kPlayedFrames; ++i) world.Step(1.0f / 60.0f);
    }
    world.GetSystem<engine::InputSystem>().Reset();
    engine::Log::Clear();
    return 0;
}
