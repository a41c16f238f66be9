#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <thread>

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
    // Screenshot runs go as fast as the machine allows.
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
    using Clock = std::chrono::steady_clock;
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
        // The game's target frame rate caps interactive runs (vsync alone follows the display's rate).
        if (const int target = engine::Application::targetFrameRate(); target > 0 && paced)
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(1.0 / target)));
    }
    return 0;
}

}  // namespace game
