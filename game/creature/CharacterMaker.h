#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class LineRenderer;
class TubeMesh;
class Transform;
}  // namespace engine

namespace game {

class MonsterBodyPart;

// Turns each finished creature stroke into a solid tube with round ends, one body part of the drawn
// creature; keeps the parts in drawing order and one box around all of them, and after every stroke moves
// the current defender's skeleton into the middle of the drawing.
//
// A tube's points are the line's local points × drawScale under a local scale of 0.125, placed at the line
// object's position with the camera's rotation: a line object scaled drawScale × 0.125 (2.5 with the
// defaults) under an unscaled container gets its tube exactly where it was drawn.
class CharacterMaker : public engine::Behaviour {
public:
    ENGINE_COMPONENT(CharacterMaker)

    using PartList = std::vector<engine::Ref<MonsterBodyPart>>;

    // The draw manager owns these and copies them here when it wires the maker.
    float tubeWidth = 0.3f;  // tube diameter in the tube's local units (before its 0.125 scale), > 0
    float drawScale = 20;    // stroke-line coordinates to tube coordinates, > 0

    engine::Bounds mainBounds;     // world box around every part drawn in this scene, erased ones included
    engine::Ref<MonsterBodyPart> firstPart;
    bool firstBoundsAssigned = false;
    engine::Vector3 initialOffset{0};  // defender position − its skeleton's box centre, after the last stroke

    // Makes a body part named "Body Part " + bodyPartIndex under `currentParent` from a finished stroke
    // (the draw manager hands over strokes of more than two points). Its mesh collider and the bounds step
    // follow one frame later.
    MonsterBodyPart* AddCharacterPart(const engine::LineRenderer& lineRenderer,
                                      const engine::MaterialPtr& currentMaterial,
                                      engine::Transform* currentParent);
    // The two end spheres of a tube, each with its own copy of `material` and its collider off.
    static void AddTubeCaps(engine::TubeMesh& tube, const engine::MaterialPtr& material);

    // Destroys every part and starts an empty list; the box, the names' count and the first-part flag go
    // on as they were.
    void EraseCharacter();
    // The see-through look of the marker phase: every part's colour at alpha 0.35.
    void MakeCharacterTransparent();
    // Applies the markers' labels (unmarked parts go onto the torso point) and the final look: each part's
    // drawn colour, or with `debugRigColor` the present (marker) colour made opaque. Drops the measuring
    // colliders.
    void MakeCharacterOpaque(bool debugRigColor);
    // Shifts the box when the weapon phase moves the creature aside: its centre x becomes 2x + 0.4.
    void DisplaceCharacterBounds();

    const engine::Bounds& GetMainBounds() const { return mainBounds; }
    // Null while the list is absent (nothing drawn in this scene).
    const PartList* GetMonsterParts() const { return hasMonsterParts ? &monsterParts : nullptr; }
    void SetMonsterParts(PartList list);
    MonsterBodyPart* GetFirstPart() const;

    static constexpr float kPartScale = 0.125f;        // local scale of every tube
    static constexpr float kTransparentAlpha = 0.35f;  // the marker phase's see-through look

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::Routine BoundsStep(engine::Ref<engine::TubeMesh> tube);
    void CenterDefenderOnDrawing();

    // Run-time state.
    bool hasMonsterParts = false;  // the list exists: a stroke was drawn (or a list was set) in this scene
    PartList monsterParts;         // in drawing order
    int32_t bodyPartIndex = 0;         // running number of part names
};

}  // namespace game
