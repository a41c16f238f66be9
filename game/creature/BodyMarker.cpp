/*
 * Keeps a screen marker under the pointer during a drag and ties it to at most one stroke. The tie
 * is held at both ends, relatedPart here and asignedMarker on the stroke, and both are set and
 * cleared together. Each dragged frame moves the marker, casts for a stroke from the new place,
 * and only then looks for the button release, so a drop acts on what lies under the final
 * position.
 */
#include "game/creature/BodyMarker.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/creature/CharacterMaker.h"
#include "game/creature/MonsterBodyPart.h"
#include "game/creature/RiggingManager.h"

namespace game {
namespace {

// Depth of the drawing when nothing has been drawn to measure: the draw manager's stroke depth.
constexpr float kDefaultDrawDepth = 2.2f;

}  // namespace

void BodyMarker::Setup(BodyPart part, engine::Color colour) {
    isDragging = true;
    bodyPart = part;
    markerColor = colour;
    rect = GetComponent<engine::RectTransform>();
}

void BodyMarker::TintWhole(MonsterBodyPart& part, engine::Color colour) { part.SetColorWhole(colour); }

void BodyMarker::OnDrag() {
    if (rect) rect->SetPosition(engine::Input::mousePosition());
    DetectStroke();
    isDragging = true;
}

void BodyMarker::Update() {
    if (isDragging) {
        if (rect) rect->SetPosition(engine::Input::mousePosition());
        DetectStroke();
    }
    if (isDragging && engine::Input::GetMouseButtonUp(0)) Drop();
}

void BodyMarker::Drop() {
    isDragging = false;
    // A marker that holds no stroke is removed here and returns early; the side is chosen only for
    // one that holds a stroke.
    if (!relatedPart) {
        if (riggingManager)
            riggingManager->RemoveMarker(*this);
        else
            engine::Destroy(&gameObject());
        return;
    }
    const CharacterMaker* maker = riggingManager ? riggingManager->characterMaker.get() : nullptr;
    const float centreX = maker ? maker->GetMainBounds().center.x : 0.0f;
    const float x = WorldPosition().x;
    // Arms and legs compare in opposite directions: with the centre at 0, a drop at x = -1 gives
    // LEFT_ARM for an arm but RIGHT_LEG for a leg. A drop exactly on the centre gives the right
    // limb for both. Head and torso keep their label.
    if (bodyPart == BodyPart::RIGHT_ARM || bodyPart == BodyPart::LEFT_ARM)
        bodyPart = x < centreX ? BodyPart::LEFT_ARM : BodyPart::RIGHT_ARM;
    if (bodyPart == BodyPart::RIGHT_LEG || bodyPart == BodyPart::LEFT_LEG)
        bodyPart = x > centreX ? BodyPart::LEFT_LEG : BodyPart::RIGHT_LEG;
}

engine::Vector3 BodyMarker::WorldPosition() const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 screen = rect ? rect->position() : engine::Input::mousePosition();
    if (!camera) return {screen.x, screen.y, 0};
    float depth = kDefaultDrawDepth;
    const CharacterMaker* maker = riggingManager ? riggingManager->characterMaker.get() : nullptr;
    if (maker && maker->firstBoundsAssigned) {
        const engine::Transform& view = camera->transform();
        // Depth is measured along the view axis, not as straight distance: a centre 3 to the side
        // and 4 ahead gives 4, not 5.
        depth = glm::dot(maker->GetMainBounds().center - view.position(), view.forward());
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void BodyMarker::DetectStroke() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 p = WorldPosition();
    const engine::Vector3 d = glm::normalize(p - camera->transform().position());
    engine::RaycastHit hit;
    MonsterBodyPart* stroke = nullptr;
    // The cast starts half the reach before the marker's point and ends half beyond it: 0.25 units
    // to each side along the view.
    if (engine::Physics::SphereCast(p - d * (kCastReach / 2), kCastRadius, d, hit, kCastReach,
                                    engine::Physics::kAllLayers) &&
        hit.collider)
        stroke = hit.collider->GetComponent<MonsterBodyPart>();
    if (!stroke) {
        ReleaseHeldStroke();
        return;
    }
    if (relatedPart && relatedPart.get() != stroke) ReleaseHeldStroke();
    // A stroke that already has a marker is left alone. If that marker is this one, skipping also
    // keeps lastColor from being overwritten with the tint; if it is another, this marker ends up
    // holding nothing.
    if (!stroke->asignedMarker) {
        relatedPart = stroke;
        lastColor = stroke->TubeColor();
        TintWhole(*stroke, markerColor);
        stroke->asignedMarker = this;
    }
}

void BodyMarker::ReleaseHeldStroke() {
    MonsterBodyPart* held = relatedPart.get();
    if (!held) return;
    TintWhole(*held, lastColor);
    held->asignedMarker = nullptr;
    relatedPart = nullptr;
}

}  // namespace game
