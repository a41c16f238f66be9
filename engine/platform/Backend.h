#pragma once
#include <string>

namespace engine {

class World;

// Where frames go: a window with OpenGL, or nowhere (headless). Both prepare the same draw lists, so a
// headless run costs what the CPU side of drawing costs.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds window and input events to the world. False once the user closed the window.
    virtual bool PumpEvents(World& world) = 0;
    virtual void Render(World& world) = 0;
    // Shows the rendered frame (swaps buffers); screenshots read the frame before this.
    virtual void Present() {}
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual int drawCalls() const = 0;
};

}  // namespace engine
