/*
 * Keeps a camera's viewport over a UI frame and turns the camera on and off with it. The fit runs
 * before the camera is enabled, so it does not start with an old rectangle, and again in each
 * LateUpdate.
 */
#include "game/screens/PreviewWindow.h"

#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

void PreviewWindow::OnEnable() {
    FitCamera();
    if (previewCamera) previewCamera->SetEnabled(true);
}

void PreviewWindow::OnDisable() {
    if (previewCamera) previewCamera->SetEnabled(false);
}

void PreviewWindow::LateUpdate() { FitCamera(); }

void PreviewWindow::FitCamera() {
    auto* frame = GetComponent<engine::RectTransform>();
    if (!engine::Wired(*this, "previewCamera", previewCamera) || !frame) return;
    const engine::World& world = engine::World::Current();
    const float w = static_cast<float>(std::max(1, world.screenWidth())),
                h = static_cast<float>(std::max(1, world.screenHeight()));
    const engine::Rect r = frame->screenRect();
    // Pixels become fractions of the screen: on 1000 × 2000, a 500-pixel square at (250, 500)
    // gives {0.25, 0.25, 0.5, 0.25}.
    previewCamera->rect = {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace game
