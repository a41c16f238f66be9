#pragma once
#include "engine/platform/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A virtual screen: events come only from the input queue, frames are prepared but drawn nowhere.
class HeadlessBackend final : public Backend {
public:
    bool PumpEvents(World&) override { return true; }
    void Render(World& world) override;
    bool SaveScreenshot(const std::string& path) override;  // logs and fails: nothing is drawn
    int drawCalls() const override { return scene_.drawCalls() + ui_.drawCalls(scene_.batchDraws); }

    const SceneDrawList& scene() const { return scene_; }
    const UiDrawList& ui() const { return ui_; }

private:
    SceneDrawList scene_;
    UiDrawList ui_;
};

}  // namespace engine
