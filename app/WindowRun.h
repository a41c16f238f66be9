#pragma once
#include <functional>
#include <string>

#include "content/GameContent.h"

namespace engine {
class World;
}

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

// Opens a window, then pumps events, steps the world by the wall-clock time between frames and renders,
// until the window is closed or `frames` frames were shown (then the screenshot is written, if asked).
// Returns 0 on success, 1 when no window/GL could be made or the screenshot failed.
// Without a display, set SDL_VIDEODRIVER=offscreen (Mesa's software renderer) or run under xvfb-run.
int RunInWindow(engine::World& world, const WindowRunOptions& options);

}  // namespace game
