/*
 * Shows and hides the play hints by activating and scaling their objects. The finger works as a
 * keep-alive: ActivateFingerTutorial sets a flag, and WatchFinger clears it and hides the finger
 * if a frame passes without a new request. The text has no such watcher and waits for
 * HideFingerText, while SetTutorialState switches the movement hint. Awake must read the full
 * scales before a hint is shown, because showing starts from zero.
 */
#include "game/screens/PlayHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/GameManager.h"
#include "game/screens/QuenbyJoystick.h"

namespace game {

void PlayHints::Awake() {
    // The authored scales, before anything shrinks them.
    if (fingerTexTutorial) fingerTextScale = fingerTexTutorial->transform().localScale();
    if (movementTutorial) originalTutoScale = movementTutorial->transform().localScale();
}

void PlayHints::ActivateFingerTutorial() {
    fingerAnimationActive = true;
    if (fingerTexTutorial && !fingerTexTutorial->activeSelf()) {
        fingerTexTutorial->SetActive(true);
        engine::Transform& text = fingerTexTutorial->transform();
        text.SetLocalScale(engine::Vector3(0));
        engine::TweenScale(text, fingerTextScale, kScaleSeconds);
    }
    // The active check lets repeated requests renew the flag without starting a second watcher.
    if (fingerAnimation && !fingerAnimation->activeSelf()) {
        fingerAnimation->SetActive(true);
        StartCoroutine(WatchFinger());
    }
}

engine::Routine PlayHints::WatchFinger() {
    while (fingerAnimation) {
        // Cleared before the wait, so a true value afterwards means that a request came in
        // meanwhile.
        fingerAnimationActive = false;
        co_await engine::NextFrame();
        if (!fingerAnimationActive) {
            if (fingerAnimation) fingerAnimation->SetActive(false);
            co_return;
        }
    }
}

void PlayHints::HideFingerText() {
    if (!engine::Wired(*this, "fingerTexTutorial", fingerTexTutorial)) return;
    engine::Ref<engine::GameObject> text = fingerTexTutorial;
    engine::TweenScale(text->transform(), 0.0f, kScaleSeconds).OnComplete([text] {
        if (text) text->SetActive(false);
    });
}

void PlayHints::HideAll() {
    fingerAnimationActive = false;
    if (fingerAnimation) fingerAnimation->SetActive(false);
    if (fingerTexTutorial && fingerTexTutorial->activeSelf()) HideFingerText();
    SetTutorialState(false);
}

void PlayHints::OfferMovementHint() {
    const GameManager* gameManager = GameManager::get();
    if (!gameManager || !gameManager->IsFirstLoop()) return;
    // A missing joystick counts as not steering, so the hint still shows.
    if (const QuenbyJoystick* joystick = gameManager->bJoystick.get(); joystick && joystick->dragging) return;
    SetTutorialState(true);
}

void PlayHints::SetTutorialState(bool show) {
    // Repeated calls with the same state stop here, so the growth is not restarted from zero.
    if (show == tutorialShowing) return;
    // A hint switched again within 0.3 seconds may still be growing.
    if (tutorialScaleTween->IsActive() && tutorialScaleTween->IsPlaying()) tutorialScaleTween->Kill();
    if (movementTutorial) {
        movementTutorial->SetActive(show);
        if (show) {
            engine::Transform& hint = movementTutorial->transform();
            hint.SetLocalScale(engine::Vector3(0));
            tutorialScaleTween = engine::TweenScale(hint, originalTutoScale, kScaleSeconds);
        }
    }
    tutorialShowing = show;
}

}  // namespace game
