/*
 * Slides a UI panel into place and shifts it when an ad banner appears or goes. Awake finds the
 * rectangle and subscribes to one of the two banner events; OnEnable starts Movement, which picks
 * its target once, as the slide begins. A completed slide sets alreadyMoved, and from then on
 * banner events move the panel through SlideTo.
 */
#include "game/screens/ShowUpAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "services/BrannockSDK/Advertisement.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {

void ShowUpAnimation::Awake() {
    if (!selfRect) selfRect = GetComponent<engine::RectTransform>();
    ServicesManager* services = ServicesManager::get();
    MaxAdsManager* ads = services ? services->adsManager.get() : nullptr;
    if (!ads) return;
    // A banner once shown stays for the process, so one of the two changes is all that can come.
    engine::Ref<ShowUpAnimation> self(this);
    if (BrannockSDK::Advertisement::BannerDisplayed()) {
        bannerChange_ = ads->OnHideBanner.AddListener([self] {
            if (self) self->AdjustWithoutBanner();
        });
    } else {
        bannerChange_ = ads->OnShowBanner.AddListener([self] {
            if (self) self->AdjustWithBanner();
        });
    }
}

void ShowUpAnimation::OnEnable() {
    if (startOnEnable) Movement();
}

engine::Vector2 ShowUpAnimation::GetFinalPosition() const {
    return BrannockSDK::Advertisement::BannerDisplayed() ? finalPositionWithBanner : finalPosition;
}

void ShowUpAnimation::Movement() {
    if (!selfRect) return;
    selfRect->anchoredPosition = initialPosition;
    // Ends a slide left over from an earlier call, so that two tweens do not pull on the same
    // rectangle.
    engine::Tween::KillTweensOf(*selfRect);
    engine::Ref<ShowUpAnimation> self(this);
    engine::TweenAnchorPos(*selfRect, GetFinalPosition(), animTime).SetEase(animCurve).OnComplete([self] {
        if (!self) return;
        self->alreadyMoved = true;
        self->OnAnimationComplete.Invoke();
    });
}

void ShowUpAnimation::AdjustWithBanner() {
    if (alreadyMoved) SlideTo(finalPositionWithBanner, kAdjustSeconds);
}

void ShowUpAnimation::AdjustWithoutBanner() {
    if (alreadyMoved) SlideTo(finalPosition, kAdjustSeconds);
}

// Starts from wherever the panel is now, while Movement first puts it back at initialPosition;
// OnAnimationComplete is not raised.
void ShowUpAnimation::SlideTo(engine::Vector2 position, float seconds) {
    if (selfRect) engine::TweenAnchorPos(*selfRect, position, seconds);
}

}  // namespace game
