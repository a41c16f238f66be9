#pragma once
#include <memory>
#include <string>

#include "engine/platform/Backend.h"

namespace engine {

struct WindowOptions {
    int width = 540;  // window size in screen points; portrait by default
    int height = 960;
    std::string title;  // the game passes its own
    bool resizable = true;
    bool vsync = true;
};

// A desktop window with an OpenGL 3.3 core context. The left mouse button is the finger (down, drag and
// release become touches), keys become input keys, and resizing changes the world's screen size.
// Also works without a display with SDL's offscreen driver (SDL_VIDEODRIVER=offscreen) on Mesa.
class SdlGlBackend final : public Backend {
public:
    // Check `ok()`: false (logged) when no window or GL context could be created.
    explicit SdlGlBackend(const WindowOptions& options = {});
    ~SdlGlBackend() override;
    bool ok() const;
    std::string error() const;

    bool PumpEvents(World& world) override;
    void Render(World& world) override;
    void Present() override;
    // Writes the last rendered frame (call after Render, before the next one).
    bool SaveScreenshot(const std::string& path) override;
    int drawCalls() const override;
    // Whether presenting a frame waits for the display's refresh (vertical sync in effect). Virtual and
    // some software displays refuse it: their loops must pace themselves.
    bool swapWaits() const;
    int pixelWidth() const;
    int pixelHeight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
