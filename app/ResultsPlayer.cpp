/*
 * Carries the bot through one result screen as a state machine. Begin picks the first goal from
 * the outcome, and Tick, run once a frame, makes at most one press for the current goal and moves
 * on when the press or its effect shows. The goals share PressWhenReady and its two times, seenAt_
 * and pressedAt_, so a change of goal that needs a fresh wait has to clear them. A sale can take
 * over from either reward goal as long as no press of theirs is pending. Running past the time
 * limit sets error_, which stops Tick until the next Begin.
 */
#include "ResultsPlayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/OffersManager.h"
#include "game/rewards/RewardMultiplierController.h"
#include "game/screens/UIManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr double kSettleSeconds = 1.0;   // a button is read before it is pressed (its slide-in is over)
// A replay presses from code only what its recording did not: a recorded tap lands a frame or two after the
// settle time, so the code waits longer than that.
constexpr double kReplayGraceSeconds = 0.5;
constexpr double kRepressSeconds = 2.5;  // a press that changed nothing is made again
constexpr double kPatienceSeconds = 60;  // a result screen that never lets the bot on is given up

engine::Button* ShownButton(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object || !object->activeInHierarchy()) return nullptr;
    return object->GetComponent<engine::Button>();
}

game::MaxAdsManager* Ads() {
    game::ServicesManager* services = game::ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

}  // namespace

void ResultsPlayer::Begin(bool won, bool wantsVideo, int lossesInARow, double now) {
    report_.clear();
    error_.clear();
    begunAt_ = now;
    seenAt_ = pressedAt_ = -1;
    if (!won) {
        // The count includes this loss, so 1 gives retry, 2 restart, 3 retry again.
        goal_ = lossesInARow % 2 == 0 ? Goal::Restart : Goal::Retry;
        report_ = goal_ == Goal::Retry ? "retry" : "restart";
        return;
    }
    // The plain reward is the fallback: a missing ads manager or a video that is not ready leaves
    // this goal in place.
    goal_ = Goal::PlainReward;
    if (!wantsVideo) return;
    game::MaxAdsManager* ads = Ads();
    if (ads && ads->IsRewardedReady()) {
        goal_ = Goal::Multiplier;
    } else {
        report_ = "reward video not ready";
    }
}

bool ResultsPlayer::ClaimStarted() const {
    const game::UIManager* screens = game::UIManager::get();
    return screens && screens->claimStarted();
}

// Returns true only on the frame it presses. The button has to stay usable for the whole settle
// time, as one hidden or disabled frame starts the wait over. Usable from 10.0 s, it is pressed at
// about 11.0 (11.5 in a replay) and, if the goal still asks for it, again at about 13.5 (14.0).
bool ResultsPlayer::PressWhenReady(const char* name, double now) {
    engine::Button* button = ShownButton(name);
    if (!button || !button->IsInteractable()) {
        seenAt_ = -1;
        return false;
    }
    if (seenAt_ < 0) seenAt_ = now;
    if (now - seenAt_ < kSettleSeconds + (replaying_ ? kReplayGraceSeconds : 0)) return false;
    if (pressedAt_ >= 0 && now - pressedAt_ < kRepressSeconds) return false;
    pressedAt_ = now;
    if (replaying_) {
        button->onClick.Invoke();
    } else {
        engine::Input::queue().Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
    }
    return true;
}

bool ResultsPlayer::ChoseToSell(double now) {
    if (!ShownButton("Sell Button") || ClaimStarted()) return false;
    report_.clear();
    seenAt_ = pressedAt_ = -1;
    goal_ = Goal::Selling;
    // The goal is Selling by now, so this nested call skips the sell check and cannot recurse
    // further.
    Tick(now);
    return true;
}

void ResultsPlayer::Bid(double now) {
    engine::GameObject* panel = engine::GameObject::Find("Sell Offer");
    const auto* offers = panel ? panel->GetComponent<game::OffersManager>() : nullptr;
    if (!offers) {
        // The tap on the sell button may still be on its way.
        if (now - pressedAt_ >= kRepressSeconds && pressedAt_ >= 0) goal_ = Goal::Selling;
        return;
    }
    const engine::Button* next = offers->nextOfferButton.get();
    const bool lastClient = !next || !next->IsInteractable();
    // With an estimate of 100, a bid of 80 is passed over and one of 100 accepted; 80 is accepted
    // too once the next button is gone or disabled.
    if (offers->currentOffer >= offers->estimatedValue || lastClient) {
        if (PressWhenReady("Accept Offer Button", now)) {
            report_ = "sold for " + std::to_string(offers->currentOffer);
            goal_ = Goal::Leaving;
        }
        return;
    }
    // Both bid buttons go by the same pressedAt_, so at least 2.5 s pass after this press before
    // either is pressed again.
    PressWhenReady("Next Offer Button", now);
}

void ResultsPlayer::Tick(double now) {
    if (!error_.empty()) return;
    // Counted from Begin and checked before the goals, so time spent on a video, on bids or in
    // Leaving uses up the same 60 s.
    if (now - begunAt_ > kPatienceSeconds) {
        error_ = "The result screen did not let the bot on within 60 s";
        return;
    }
    if ((goal_ == Goal::Multiplier || goal_ == Goal::PlainReward) && ChoseToSell(now)) return;
    switch (goal_) {
        case Goal::Multiplier:
            if (PressWhenReady("Reward Multiplier Button", now)) goal_ = Goal::WatchingVideo;
            return;
        case Goal::WatchingVideo: {
            if (ClaimStarted()) {
                report_ = "reward earned";
                goal_ = Goal::Leaving;
                return;
            }
            engine::GameObject* object = engine::GameObject::Find("Reward Multiplier Button");
            auto* multiplier = object ? object->GetComponent<game::RewardMultiplierController>() : nullptr;
            // Either sign keeps the goal waiting: the controller still expects its video, or an ad
            // covers the screen.
            const bool waiting = multiplier && multiplier->WaitingForVideo();
            if (waiting || game::SimulatedAdNetwork::showingFullscreen()) return;
            if (now - pressedAt_ < kRepressSeconds) return;  // the tap may still be on its way
            // Closed early, or never started: the plain reward is still there.
            report_ = "reward forfeited";
            // Without this the plain button would inherit the multiplier button's times and could
            // be pressed before it had settled.
            seenAt_ = pressedAt_ = -1;
            goal_ = Goal::PlainReward;
            return;
        }
        case Goal::PlainReward:
            if (PressWhenReady("Reward Button", now)) goal_ = Goal::Claiming;
            return;
        case Goal::Claiming:
            if (ClaimStarted()) {
                goal_ = Goal::Leaving;
            } else if (now - pressedAt_ >= kRepressSeconds) {
                // The times are kept on purpose: the repress wait has just run out, so a button
                // that stayed usable is pressed again on the next tick.
                goal_ = Goal::PlainReward;
            }
            return;
        case Goal::Selling:
            if (PressWhenReady("Sell Button", now)) {
                seenAt_ = pressedAt_ = -1;
                goal_ = Goal::Bidding;
            }
            return;
        case Goal::Bidding:
            Bid(now);
            return;
        // Neither loss goal has a successor, so its button is pressed every 2.5 s while it stays
        // usable, until Begin or the time limit.
        case Goal::Retry:
            PressWhenReady("Retry Button", now);
            return;
        case Goal::Restart:
            PressWhenReady("Lose Restart Button", now);
            return;
        case Goal::Leaving:
            return;
    }
}
