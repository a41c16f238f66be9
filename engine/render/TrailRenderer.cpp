/*
 * Records the object's path as timestamped points that expire with age, and reports a box around
 * them. New points go at the back, so the front is the oldest. The trail registers twice: through
 * the base class as a renderer, and as a trail so that RenderRegistry::Run simulates it.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    World::Current().GetSystem<RenderRegistry>().Add(this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(this);
}

void TrailRenderer::Simulate(double now) {
    now_ = now;
    std::erase_if(points_.get(), [&](const Point& p) { return now - p.birth > time; });
    // Expiry runs before this return, so a trail that has stopped emitting still shrinks away.
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (points_->empty() || glm::length(here - points_->back().position) >= minVertexDistance)
        points_->push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform().position(), Vector3(0));
    for (const Point& p : points_.get()) b.Encapsulate(p.position);
    // Points mark the middle of the ribbon, so half the larger width is added: 0.15 with the
    // default widths.
    b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

}  // namespace engine
