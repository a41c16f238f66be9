#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/creature/BodyPart.h"

namespace engine {
class RectTransform;
}

namespace game {

class MonsterBodyPart;
class RiggingManager;

// A labelled marker the player drags from the rigging screen onto a stroke: it follows the pointer, finds
// the stroke under it and tints it, and on release takes its side from where it was dropped (or goes away
// when it was dropped on nothing). A placed marker can be dragged again.
//
// It lives on a screen-space canvas; its world position is the point under it at the drawing's depth, from
// which a short sphere cast along the view finds the stroke.
class BodyMarker : public engine::Behaviour, public engine::IDragHandler {
public:
    ENGINE_COMPONENT(BodyMarker)

    bool isDragging = false;  // follows the pointer
    BodyPart bodyPart = BodyPart::HEAD;
    engine::Color markerColor = engine::Color::White();  // tint of the stroke it holds
    engine::Ref<MonsterBodyPart> relatedPart;            // the stroke it holds, or none
    engine::Ref<RiggingManager> riggingManager;          // set when it is made
    engine::Ref<engine::RectTransform> rect;             // its rectangle, remembered by Setup

    static constexpr float kCastRadius = 0.025f;  // world units
    static constexpr float kCastReach = 0.5f;     // world units, centred on the marker's world point

    // Dragging from now on, with this label and tint.
    void Setup(BodyPart part, engine::Color colour);
    // Sets the colour of every mesh renderer's material of a stroke (the tube and its caps).
    static void TintWhole(MonsterBodyPart& part, engine::Color colour);

    // Moves to the pointer, looks for the stroke under it and keeps dragging.
    void OnDrag();
    void OnDrag(engine::PointerEventData& data) override { OnDrag(); }
    void Update() override;

    // The point under the marker at the depth of the drawing.
    engine::Vector3 WorldPosition() const;

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void DetectStroke();
    void ReleaseHeldStroke();
    void Drop();

    // Run-time state.
    engine::Color lastColor;                             // that stroke's colour before the tint
};

}  // namespace game
