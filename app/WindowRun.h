#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/FramePacing.h"
#include "content/GameContent.h"

namespace engine {
class SdlGlBackend;
class World;
}  // namespace engine

namespace game {

struct WindowRunOptions {
    int width = 540;  // window size, portrait
    int height = 960;
    std::string screenshotPath;  // written after `frames` frames when set
    int frames = 0;              // 0 = run until the window is closed
    // Seconds each frame steps the world; 0 takes the wall-clock interval. Screenshot runs step 1/60 s,
    // so that N frames show N/60 s of play however fast the machine draws.
    float fixedFrameSeconds = 0;
    std::string title = GAME_TITLE;
    // Called after every step of the world (the autoplay bot plays here); returning false ends the run.
    std::function<bool()> afterStep;
};

// A window showing the world, one frame at a time: the desktop loop calls Frame back to back, the browser
// from its frame callback. A frame pumps events, steps the world by the wall-clock time since the last one
// and renders, until the window is closed or `frames` frames were shown (then the screenshot is written,
// if asked). Without a display, set SDL_VIDEODRIVER=offscreen (Mesa's software renderer) or run under
// xvfb-run.
class WindowRun {
public:
    // Check ok(): false (logged and said on the terminal) when no window or GL could be made.
    WindowRun(engine::World& world, WindowRunOptions options);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;
    bool ok() const;

    // One frame. False once the run is over; status() then tells how it ended.
    bool Frame();
    // 0 on success, 1 when no window could be made or the screenshot failed.
    int status() const { return status_; }
    // When the next frame may begin, to keep to the game's target frame rate; none: at once.
    std::optional<FrameClock::time_point> nextFrame() const { return nextFrame_; }

private:
    engine::World& world_;
    WindowRunOptions options_;
    std::unique_ptr<engine::SdlGlBackend> backend_;
    bool paced_ = true;
    int frame_ = 0;
    int status_ = 0;
    FrameClock::time_point last_;
    std::optional<FrameClock::time_point> nextFrame_;
};

// Runs the frames back to back on this thread, each no sooner than the run asks. Returns its status.
int RunToEnd(WindowRun& run);

}  // namespace game
