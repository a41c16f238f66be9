#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Stickman.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class DrawPoint;

// The player's creature: the defender skeleton that the drawn strokes hang on, and the fighter it becomes
// once sent. Its death only deactivates it, so that it can be revived.
class StickmanDefender : public Stickman {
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

    // World box around the skeleton's own meshes; a box at the object's position when it has none.
    engine::Bounds SelfBounds() const;
    // Attach point `index` of the list, or null when it is missing.
    DrawPoint* AttachPoint(int index) const;
    // Shows or hides the debug marker on every attach point.
    void ToggleAttachPoints();

protected:
    void RemoveAfterDeath() override;
};

}  // namespace game
