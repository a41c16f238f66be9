#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/creature/BodyPart.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BodyMarker;
class CharacterMaker;
class DrawPoint;
class MonsterBodyPart;

// Hangs the drawn strokes on the current defender's attach points: automatically, by where each stroke
// lies against the first one, or from the markers the player dragged onto strokes. Also shows the
// rigging help. One per game scene.
class RiggingManager : public engine::Behaviour {
public:
    ENGINE_COMPONENT(RiggingManager)

    // Marker tints, by the label of the button that made the marker.
    engine::Color headColor{1.0f, 0.78f, 0.1f, 1};
    engine::Color armsColor{0.15f, 0.55f, 1.0f, 1};
    engine::Color legsColor{0.95f, 0.3f, 0.65f, 1};
    engine::Color torsoColor{0.2f, 0.8f, 0.35f, 1};
    // Wired in the scene: the drawing (its box decides marker sides) and the marker template.
    engine::Ref<CharacterMaker> characterMaker;
    engine::Ref<BodyMarker> markerPrefab;
    // Raised when the help is shown, so the screen can hide the level text at once.
    engine::Event<> onRiggingTutorialShown;

    engine::Ref<engine::GameObject> tutorialPanel;  // the help panel last shown
    // The running countdown that closes the help (a copy runs none).
    std::vector<engine::Ref<BodyMarker>> bodyMarkers;  // placed markers, in creation order
    bool alreadyRigged = false;                        // automatic rigging runs once per manager

    // Automatic rigging thresholds, world units of the drawing.
    static constexpr float kHeadBoxSize = 0.2f;   // around the first stroke's centre: arms lie outside it
    static constexpr float kLegBandSize = 0.15f;  // around the lowest stroke's centre: legs lie inside it
    static constexpr float kNoLegsDrop = 0.125f;  // the skeleton is lowered this much without legs
    static constexpr float kTutorialSeconds = 5;  // the help closes itself after this (game time)
    static constexpr float kArmColliderGrowth = 1.5f;

    // Classifies every drawn part and hangs it (legs, then right and left arms, the rest on the torso).
    // Needs every part's measuring collider (one frame after its stroke); does nothing the second time.
    void DoAutoRigging(CharacterMaker& maker);
    // A box collider fitted to an arm stroke and grown by half, for hitting.
    static void AddArmsColliders(engine::GameObject& tube);

    // Shows the help (or hides it when it is shown); it hides itself after kTutorialSeconds.
    void ShowRiggingTutorial(engine::GameObject* panel);
    void HideRiggingTutorial();

    const std::vector<engine::Ref<BodyMarker>>& GetBodyMarkers() const { return bodyMarkers; }
    void SetBodyMarkers(std::vector<engine::Ref<BodyMarker>> list) { bodyMarkers = std::move(list); }
    // A marker of `bodyPart` under `parent` at the pointer, dragging from now on; null without a template.
    BodyMarker* CreateDragMarker(BodyPart bodyPart, engine::Transform* parent);
    // Drops a marker released over no stroke.
    void RemoveMarker(BodyMarker& marker);
    // Hangs every marked stroke on its label's attach point and hides the markers. `currentDrawPoint` is
    // accepted for the draw manager's call and not used: the label alone picks the point.
    void AssignPartsToCharacter(DrawPoint* currentDrawPoint = nullptr);

private:
    engine::Routine CloseTutorialCountdown();

    // Run-time state.
    engine::NotCopied<engine::RoutineId> currentCloseTutorialCountdown;
};

}  // namespace game
