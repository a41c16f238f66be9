#include "game/combat/StickmanDefender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/drawing/DrawPoint.h"

namespace game {

engine::Bounds StickmanDefender::SelfBounds() const {
    engine::Bounds box(transform().position(), engine::vec3::zero);
    bool first = true;
    for (const auto& renderer : selfRenderers) {
        if (!renderer) continue;
        const engine::Bounds b = renderer->bounds();
        if (first)
            box = b;
        else
            box.Encapsulate(b);
        first = false;
    }
    return box;
}

DrawPoint* StickmanDefender::AttachPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(attachPoints.size())) return nullptr;
    return attachPoints[index].get();
}

void StickmanDefender::SendToPlayground() {
    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->SetIsKinematic(false);
    if (movementCollider) movementCollider->SetEnabled(true);
}

void StickmanDefender::LookAtMoveDirection(engine::Vector3 lookPoint) {
    engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    if (lookPoint == position) return;
    const engine::Quaternion wanted = engine::LookRotation(glm::normalize(lookPoint - position));
    t.SetRotation(engine::RotateTowards(t.rotation(), wanted, rotationSpeed));
}

void StickmanDefender::ToggleAttachPoints() {
    showingAttachPoints = !showingAttachPoints;
    for (const auto& point : attachPoints) {
        if (!point) continue;
        if (auto* marker = point->GetComponent<engine::MeshRenderer>())
            marker->SetEnabled(showingAttachPoints);
    }
}

}  // namespace game
