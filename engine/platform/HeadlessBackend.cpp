/*
 * Builds both draw lists each frame without passing them to a renderer, so their draw calls can
 * still be counted.
 */
#include "engine/platform/HeadlessBackend.h"

#include "engine/core/Log.h"

namespace engine {

void HeadlessBackend::Render(World&) {
    BuildSceneDrawList(scene_);
    BuildUiDrawList(ui_);
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    Log::Warning("Headless run: no screenshot written to " + path);
    return false;
}

}  // namespace engine
