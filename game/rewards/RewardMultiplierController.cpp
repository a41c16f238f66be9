/*
 * Runs a reward button that pays through a rewarded video. The first enabling reads multiplier and
 * reward from the level, picks a look, fades and scales the button in, and binds the buttons under
 * it to ShowRewardedVideo; the heartbeat follows once the scale-in ends. A press asks for a video,
 * the answer arrives in RewardCallback, and success hands this object to the screens as a coin
 * claim. The amount on the label and the amount claimed both come from GetCurrency.
 */
#include "game/rewards/RewardMultiplierController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/rewards/WidgetFades.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

// Null when either the services or their ad manager is absent; the callers treat that as no video
// being ready.
MaxAdsManager* Ads() {
    ServicesManager* services = ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// Puts a widget where another stands, at that one's size.
void MoveOnto(engine::Component* widget, const engine::Ref<engine::RectTransform>& target) {
    if (!widget || !target) return;
    auto* rect = widget->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetPosition(target->position());
    widget->transform().SetLocalScale(target->transform().localScale());
}

}  // namespace

void RewardMultiplierController::OnEnable() {
    // A second run would bind every click again, and could take a scale or alpha still in
    // mid-tween as the one to end on.
    if (!firstActivation_) return;
    firstActivation_ = false;
    MaxAdsManager* ads = Ads();
    if (loaderIcon && (!ads || !ads->IsRewardedReady())) loaderIcon->gameObject().SetActive(true);
    ShowRewardButton();
    engine::Ref<RewardMultiplierController> self(this);
    for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true))
        clicks_->push_back(button->onClick.AddListener([self] {
            if (self) self->ShowRewardedVideo();
        }));
}

void RewardMultiplierController::ShowRewardButton() {
    // With no current level the fields keep their values: the defaults of 3 and 127 show as x3 and
    // +381.
    if (GameManager* manager = GameManager::get(); manager && manager->currentLevel) {
        rewardMultiplier = manager->currentLevel->levelRewardMultiplier;
        reward = manager->currentLevel->levelReward;
    }
    if (multiplierText) multiplierText->text = multiplierTextInit + "x" + std::to_string(rewardMultiplier);
    if (rewardText) rewardText->text = "+" + std::to_string(GetCurrency());
    // A multiplier of 3 or less keeps the template's own look.
    if (rewardMultiplier == 4) {
        MediumLook();
    } else if (rewardMultiplier > 4) {
        LargeLook();
    }
    // Has to come after the look: the fade sets the multiplier text's alpha to 0, and the large
    // look's white would make it visible again at once.
    FadeAndScaleIn();
}

void RewardMultiplierController::MediumLook() {
    if (multiplierImage) multiplierImage->color = middleMultiplierColor;
    if (videoIcon) videoIcon->color = middleMultiplierColor;
    if (multiplierShadow) multiplierShadow->color = middleMutliplierShadowColor;
}

void RewardMultiplierController::LargeLook() {
    MoveOnto(multiplierText.get(), targetTextTransform);
    if (multiplierText) {
        multiplierText->color = engine::Color::White();
        multiplierText->outline = true;
        multiplierText->outlineColor = colorDetails;
        multiplierText->outlineWidth = 3;
    }
    if (multiplierTextGet) multiplierTextGet->color = engine::Color::White();
    if (videoIcon) videoIcon->color = largMultiplierVideoSpriteColor;
    if (rewardText) rewardText->color = colorDetails;
    if (upMultiplierPanel) upMultiplierPanel->color = colorDetails;
    if (multiplierImage) {
        // Without a sprite for the large look the badge keeps its own, and still gets the white
        // tint.
        if (multiplySprite) multiplierImage->sprite = multiplySprite;
        multiplierImage->color = engine::Color::White();
    }
    if (multiplierShadow) multiplierShadow->color = colorDetails;
    Show(coins, false);
    Show(coinsMountain, true);
    Show(shynny, true);
    MoveOnto(multiplierTextGet.get(), alternativeTextGetTransform);
    MoveOnto(rewardText.get(), rewardTextNewTransform);
}

void RewardMultiplierController::FadeAndScaleIn() {
    if (multiplierText) {
        // The fade ends at the alpha found here, so a text authored at 0.5 goes from 0 to 0.5, not
        // to 1.
        const float authored = multiplierText->color.a;
        multiplierText->color.a = 0;
        engine::TweenFade(*multiplierText, authored, apparitionTime).SetEase(opacityApparitionFunction);
    }
    FadeInImages(gameObject(), apparitionTime, opacityApparitionFunction);
    engine::Transform& button = transform();
    // Read before the scale is zeroed, or the button would grow from 0 to 0.
    const engine::Vector3 authored = button.localScale();
    button.SetLocalScale(engine::Vector3(0));
    engine::Ref<RewardMultiplierController> self(this);
    // The heartbeat takes the scale it finds as its resting one, so it waits for the scale-in to
    // finish.
    engine::TweenScale(button, authored, apparitionTime).SetEase(apparitionFunction).OnComplete([self] {
        if (self && self->gameObject().activeInHierarchy()) self->StartCoroutine(self->HeartBeat());
    });
}

engine::Routine RewardMultiplierController::HeartBeat() {
    // Stops with the panel: a routine ends when its object goes inactive.
    while (true) {
        // This wait runs alongside the beat started below, not after it: four steps of 0.2 s take
        // 0.8 s of a 2 s period and leave 1.2 s at rest. Keep the period longer than the four
        // steps, or the next beat would read its resting scale in the middle of this one.
        co_await engine::WaitForSeconds{heartBeatPeriod};
        engine::Transform& button = transform();
        const engine::Vector3 rest = button.localScale();
        engine::Sequence::Create()
            .Append(engine::TweenScale(button, maxHeartBeatSize, heartBeatPartDuration).SetEase(heartPartEase))
            .Append(engine::TweenScale(button, middleHeartBeatSize, heartBeatPartDuration).SetEase(heartPartEase))
            .Append(engine::TweenScale(button, maxHeartBeatSize, heartBeatPartDuration).SetEase(heartPartEase))
            .Append(engine::TweenScale(button, rest, heartBeatPartDuration))
            .SetTarget(&button);
    }
}

void RewardMultiplierController::ShowRewardedVideo() {
    // One request at a time: presses are ignored until RewardCallback clears the flag.
    if (showingRewardedVideo) return;
    MaxAdsManager* ads = Ads();
    // The ad policy answers only for a video it started: asking without one would leave the button waiting
    // for ever. The loader icon already tells the player none is ready.
    if (!ads || !ads->IsRewardedReady()) {
        engine::Log::Info("Reward multiplier: no rewarded video ready");
        if (loaderIcon) loaderIcon->gameObject().SetActive(true);
        return;
    }
    // Set before the request, so that an answer given from inside ShowRewarded clears it last and
    // doesn't leave it on.
    showingRewardedVideo = true;
    engine::Ref<RewardMultiplierController> self(this);
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->RewardCallback(success);
        },
        true);
}

void RewardMultiplierController::RewardCallback(bool success) {
    // Cleared whatever the answer, so after a failed video the button can be pressed again; only
    // success goes on to the claim.
    showingRewardedVideo = false;
    if (!success) return;
    if (engine::Wired(*this, "screens", screens)) screens->ClaimCoins(*this);
}

engine::Transform& RewardMultiplierController::GetCoinPosition() {
    return coinPlaceholder ? *coinPlaceholder : transform();
}

int32_t RewardMultiplierController::GetCurrency() {
    // Multiplied in 64 bits because two large int32 values can overflow. A negative product
    // becomes 0, and one above INT32_MAX is held at that limit.
    const int64_t amount = static_cast<int64_t>(rewardMultiplier) * reward;
    return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX));
}

void RewardMultiplierController::DisableButton() {
    // Covers the same set of buttons that OnEnable bound, so none of them can start another video
    // during a claim.
    for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true))
        button->interactable = false;
}

}  // namespace game
