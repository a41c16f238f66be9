/*
 * Registers enabled canvases with the world's UiRegistry, works out the scale between screen
 * pixels and canvas units, and picks the root canvases to draw. OnEnable and OnDisable add and
 * remove the registry entry, and registered_ tells the destructor whether one may be left. A
 * canvas is a root while no ancestor holds an enabled Canvas, so switching one on or off changes
 * the answer for those below it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

Canvas::~Canvas() {
    if (registered_ && World::HasCurrent())
        if (auto* registry = World::Current().FindSystem<UiRegistry>()) registry->Remove(this);
}

void Canvas::OnEnable() {
    World::Current().GetSystem<UiRegistry>().Add(this);
    World::Current().GetSystem<EventSystem>();  // a canvas on screen takes touches
    registered_ = true;
}

void Canvas::OnDisable() {
    if (auto* registry = World::Current().FindSystem<UiRegistry>()) registry->Remove(this);
    registered_ = false;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (!World::HasCurrent()) return 1.0f;
    const float w = static_cast<float>(World::Current().screenWidth());
    const float h = static_cast<float>(World::Current().screenHeight());
    // A zero width or height would end in a division by zero here or in size(), so the scale falls
    // back to 1.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    if (matchMode == ScreenMatchMode::Expand) return std::min(sx, sy);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With sx = 2, sy = 0.5 and t = 0.5 the logs 1 and -1 cancel to a scale of 1, where a plain
    // average would give 1.25.
    return std::pow(2.0f, std::log2(sx) * (1 - t) + std::log2(sy) * t);
}

Vector2 Canvas::size() const {
    if (!World::HasCurrent()) return referenceResolution;
    return Vector2(World::Current().screenWidth(), World::Current().screenHeight()) / scaleFactor();
}

std::vector<Canvas*> UiRegistry::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their registry order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine
