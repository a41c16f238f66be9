#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class DrawPoint;

// The player's creature: the defender skeleton that the drawn strokes hang on. Targeting, shooting and
// health come with the fight; for now it carries what drawing and rigging need.
class StickmanDefender : public engine::Behaviour {
public:
    ENGINE_COMPONENT(StickmanDefender)

    // Limb points in rigging order: head, torso, left arm, right leg, right arm, left leg. Set on the
    // template.
    std::vector<engine::Ref<DrawPoint>> attachPoints;
    // What the creature throws: the template's default, a picked-up weapon or the weapon drawn for it.
    engine::Ref<engine::GameObject> currentProjectile;
    bool hasWeapon = false;  // a drawn or ready-made weapon is in its hand
    bool showingAttachPoints = false;
    // The skeleton's own meshes (bones and head), set on the template: what "the defender's renderer"
    // means when the drawing is centred on it. Strokes hung on it are not among them.
    std::vector<engine::Ref<engine::MeshRenderer>> selfRenderers;
    // What keeps it on the floor and out of walls in the level; off while it is drawn on. Set on the template.
    engine::Ref<engine::BoxCollider> movementCollider;
    engine::Ref<engine::Rigidbody> rb;  // taken when it is sent into the level
    float rotationSpeed = 5;            // degrees, the largest turn of one LookAtMoveDirection call

    // Into the level: its body falls and collides from now on.
    void SendToPlayground();
    // Turns toward `lookPoint` by at most `rotationSpeed` degrees; nothing when it is the own position.
    void LookAtMoveDirection(engine::Vector3 lookPoint);

    // World box around the skeleton's own meshes; a box at the object's position when it has none.
    engine::Bounds SelfBounds() const;
    // Attach point `index` of the list, or null when it is missing.
    DrawPoint* AttachPoint(int index) const;
    // Shows or hides the debug marker on every attach point.
    void ToggleAttachPoints();
};

}  // namespace game
