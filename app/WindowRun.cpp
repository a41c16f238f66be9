#include "app/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SdlGlBackend.h"

namespace game {

WindowRun::WindowRun(engine::World& world, WindowRunOptions options)
    : world_(world), options_(std::move(options)) {
    engine::WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    window.title = options_.title;
    // Screenshot runs go as fast as the machine allows; interactive ones keep to the display or the game's
    // target frame rate.
    paced_ = options_.screenshotPath.empty();
    window.vsync = paced_;
    backend_ = std::make_unique<engine::SdlGlBackend>(window);
    if (!backend_->ok()) {
        // Said on the terminal too: whoever started the game is looking there, not at a log.
        engine::Log::Error("No window: " + backend_->error());
        std::fprintf(stderr, "No window: %s\n", backend_->error().c_str());
        status_ = 1;
        return;
    }
    world_.SetScreenSize(backend_->pixelWidth(), backend_->pixelHeight());
    last_ = FrameClock::now();
}

WindowRun::~WindowRun() = default;

bool WindowRun::ok() const { return backend_->ok(); }

bool WindowRun::Frame() {
    if (!ok()) return false;
    ++frame_;
    if (!backend_->PumpEvents(world_)) return false;
    const auto now = FrameClock::now();
    // The first frame counts as one 60th of a second; later ones take the real interval.
    float seconds = frame_ == 1 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (seconds <= 0) seconds = 1e-4f;
    if (options_.fixedFrameSeconds > 0) seconds = options_.fixedFrameSeconds;
    world_.Step(seconds);
    const bool goOn = !options_.afterStep || options_.afterStep();
    backend_->Render(world_);
    if (!goOn || (options_.frames > 0 && frame_ >= options_.frames)) {
        if (!options_.screenshotPath.empty()) {
            status_ = backend_->SaveScreenshot(options_.screenshotPath) ? 0 : 1;
            if (status_ == 0) engine::Log::Info("Screenshot written to " + options_.screenshotPath);
        }
        backend_->Present();
        return false;
    }
    backend_->Present();
    nextFrame_ = paced_ ? FrameDeadline(now, engine::Application::targetFrameRate(), backend_->swapWaits())
                        : std::nullopt;
    return true;
}

int RunToEnd(WindowRun& run) {
    while (run.Frame())
        if (const auto next = run.nextFrame()) std::this_thread::sleep_until(*next);
    return run.status();
}

}  // namespace game
