/*
 * Measures the background bar once, at creation, and sizes the filling bar as a share of that
 * width.
 */
#include "services/LoadingManager.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace game {

void LoadingManager::Awake() {
    if (bgBar)
        if (auto* rect = bgBar->GetComponent<engine::RectTransform>()) barSize = rect->size().x;
}

void LoadingManager::SetProgress(float prog) {
    if (!fillingBar) return;
    auto* rect = fillingBar->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Axis 0 is the width. With barSize 400, 0.25 gives 100 and 1.2 is clamped to 400.
    rect->SetSizeWithCurrentAnchors(0, barSize * std::clamp(prog, 0.0f, 1.0f));
}

}  // namespace game
