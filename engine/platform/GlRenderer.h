#pragma once
#include <memory>
#include <string>

namespace engine {

struct SceneDrawList;
struct UiDrawList;

// Draws prepared draw lists with OpenGL 3.3 core into the current context's default framebuffer.
// Needs a current GL context for its whole life.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ok() const;
    void Draw(const SceneDrawList& scene, const UiDrawList& ui, int width, int height);
    // A brief ring pulse at the screen's edge (haptic feedback shown on desktop): strength 0..1.
    void SetPulse(float strength) { pulse_ = strength; }
    // Reads the framebuffer just drawn and writes it as a PNG. False (logged) on failure.
    bool SavePng(const std::string& path, int width, int height);
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float pulse_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
