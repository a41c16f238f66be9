#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// The hints of play: the animated finger that points the player at a target (on while someone asks for
// it every frame), its text, and the movement hint.
class PlayHints : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PlayHints)

    static constexpr float kScaleSeconds = 0.3f;

    // Wired in the scene; any may be absent.
    engine::Ref<engine::GameObject> fingerAnimation;
    engine::Ref<engine::GameObject> fingerTexTutorial;
    engine::Ref<engine::GameObject> movementTutorial;
    bool tutorialShowing = false;
    engine::Vector3 originalTutoScale{1};  // the movement hint's full scale

    void Awake() override;
    // Keeps the finger hint on for this frame and the next; its text stays until HideFingerText.
    void ActivateFingerTutorial();
    void HideFingerText();
    // Finger, its text and the movement hint, at once.
    void HideAll();
    void SetTutorialState(bool show);
    // The creature has landed: the movement hint, while the levels are played for the first time and the
    // player is not steering already. The first steer takes it away.
    void OfferMovementHint();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    engine::Routine WatchFinger();

    // Run-time state.
    bool fingerAnimationActive = false;
    engine::NotCopied<engine::Tween> tutorialScaleTween;  // the running hint scale; a copy runs its own
    engine::Vector3 fingerTextScale{1};    // the finger text's full scale
};

}  // namespace game
