#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/RewardCollaborators.h"

namespace engine {
class Text;
}

namespace game {

// The save-me offer after the creature's first death: a countdown to the loss, and a control that plays a
// rewarded video to bring the creature back. The character manager shows it at most once per level.
class SaveMePopupController : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SaveMePopupController)

    engine::Ref<engine::Text> countdownText;
    engine::Ref<RewardScreens> screens;  // a watched video revives through them
    int32_t countdown = 5;    // seconds until the level is lost

    void OnEnable() override;
    void Update() override;

    // The countdown shows another whole second.
    engine::Event<int32_t> OnSecondShown;

    // Bound to the popup's video control: nothing unless a rewarded video is ready.
    void OnViewVideoPress();
    // A watched video goes to the screen manager (it hides the popup and revives the creature); a failed
    // one resumes the countdown.
    void OnViewVideo(bool success);
    // The countdown ran out, or the player declined: the level is lost.
    void ClosePopup();

    // Seconds left, and whether they are running (not while a video plays).
    float SecondsLeft() const { return currentTime; }
    bool CountingDown() const { return activeCountdown; }

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // Run-time state.
    float currentTime = 0;    // seconds left
    bool activeCountdown = true;

    void ShowTime();
    engine::NotCopied<bool, true> firstActivation_;
};

}  // namespace game
