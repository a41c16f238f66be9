#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FramePacing.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SdlGlBackend.h"

namespace game {

int RunInWindow(engine::World& world, const WindowRunOptions& options) {
    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.title = options.title;
    // Screenshot runs go as fast as the machine allows; interactive ones keep to the display or the game's
    // target frame rate.
    const bool paced = options.screenshotPath.empty();
    window.vsync = paced;
    engine::SdlGlBackend backend(window);
    if (!backend.ok()) {
        // Said on the terminal too: whoever started the game is looking there, not at a log.
        engine::Log::Error("No window: " + backend.error());
        std::fprintf(stderr, "No window: %s\n", backend.error().c_str());
        return 1;
    }
    world.SetScreenSize(backend.pixelWidth(), backend.pixelHeight());
    using Clock = FrameClock;
    auto last = Clock::now();
    for (int frame = 1;; ++frame) {
        if (!backend.PumpEvents(world)) break;
        const auto now = Clock::now();
        // The first frame counts as one 60th of a second; later ones take the real interval.
        float seconds = frame == 1 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        if (seconds <= 0) seconds = 1e-4f;
        if (options.fixedFrameSeconds > 0) seconds = options.fixedFrameSeconds;
        world.Step(seconds);
        const bool goOn = !options.afterStep || options.afterStep();
        backend.Render(world);
        if (!goOn || (options.frames > 0 && frame >= options.frames)) {
            int status = 0;
            if (!options.screenshotPath.empty()) {
                status = backend.SaveScreenshot(options.screenshotPath) ? 0 : 1;
                if (status == 0) engine::Log::Info("Screenshot written to " + options.screenshotPath);
            }
            backend.Present();
            return status;
        }
        backend.Present();
        const auto deadline = FrameDeadline(now, engine::Application::targetFrameRate(), backend.swapWaits());
        if (paced && deadline) std::this_thread::sleep_until(*deadline);
    }
    return 0;
}

}  // namespace game
