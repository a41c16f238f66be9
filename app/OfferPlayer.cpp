#include "OfferPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"
#include "services/SimulatedAdNetwork.h"

namespace {

// Frames after a video closed before its outcome shows on screen (the completion, then the panel).
constexpr int kSettleFrames = 10;

// Shown at its full size (panels scale in: a tap on a button still growing may land on another), and
// accepting taps.
engine::Button* Clickable(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return nullptr;
    return std::abs(object->transform().lossyScale().x - 1.0f) < 0.01f ? button : nullptr;
}

// Frames between two looks for an offer while none is up.
constexpr int kNoticeFrames = 3;

// Frames an offer waits for a video to be ready before it is declined.
constexpr int kVideoPatienceFrames = 60 * 10;

bool NoVideos() { return game::SimulatedAdNetwork::mode() == game::SimulatedAdNetwork::Mode::None; }

bool VideoReady() {
    game::ServicesManager* services = game::ServicesManager::get();
    game::MaxAdsManager* ads = services ? services->adsManager.get() : nullptr;
    return ads && ads->IsRewardedReady();
}

}  // namespace

void OfferPlayer::Reset() {
    step_ = Step::Looking;
    current_ = nullptr;
    framesWaited_ = 0;
    framesSinceLook_ = 0;
    report_.clear();
}

void OfferPlayer::LevelLeft() {
    if (!current_) return;
    if (step_ == Step::Watching) report_ += std::string(" | ") + current_->what + " taken";
    if (step_ == Step::Declining) report_ += std::string(" | ") + current_->what + " declined";
    current_ = nullptr;
    step_ = Step::Looking;
}

void OfferPlayer::Tap(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::Vector2 at = rect->screenRect().center();
    engine::Input::queue().PressButton(at);
    pressed_ = true;
    pressX_ = at.x;
    pressY_ = at.y;
}

bool OfferPlayer::Tick() {
    static const Offer kOffers[] = {
        {"Boss Loot", "Claim Loot Button", "Leave Loot Button", "boss loot"},
        {"Keep Or Loose Panel", "Get It Button", "Lose It Button", "unlock offer"},
    };
    if (pressed_) {
        engine::Input::queue().ReleaseButton({pressX_, pressY_});
        pressed_ = false;
        return true;
    }
    if (current_) return Decide(*current_);
    // A player notices a panel coming up within a few frames; each look searches every object by name.
    if (++framesSinceLook_ < kNoticeFrames) return false;
    framesSinceLook_ = 0;
    for (const Offer& offer : kOffers)
        if (engine::GameObject::Find(offer.panel)) {
            current_ = &offer;
            step_ = Step::Looking;
            framesWaited_ = 0;
            return Decide(offer);
        }
    return false;
}

bool OfferPlayer::Decide(const Offer& offer) {
    const bool up = engine::GameObject::Find(offer.panel) != nullptr;
    switch (step_) {
        case Step::Looking:
            if (!up) break;
            // Scripted ads that never play decline at once; otherwise a video is waited for a while.
            if (VideoReady() && Clickable(offer.take)) {
                Tap(offer.take);
                step_ = Step::Watching;
                framesWaited_ = 0;
            } else if ((NoVideos() || ++framesWaited_ > kVideoPatienceFrames) && Clickable(offer.decline)) {
                Tap(offer.decline);
                step_ = Step::Declining;
            }
            return true;
        case Step::Watching:
            if (game::SimulatedAdNetwork::showingFullscreen()) {
                framesWaited_ = 0;
                return true;
            }
            if (!up) {
                report_ += std::string(" | ") + offer.what + " taken";
                break;
            }
            // The video closed and the offer is still up: it did not pay.
            if (++framesWaited_ < kSettleFrames) return true;
            if (Clickable(offer.decline)) {
                Tap(offer.decline);
                step_ = Step::Declining;
            }
            return true;
        case Step::Declining:
            if (up) return true;
            report_ += std::string(" | ") + offer.what + " declined";
            break;
    }
    current_ = nullptr;
    step_ = Step::Looking;
    return false;
}
