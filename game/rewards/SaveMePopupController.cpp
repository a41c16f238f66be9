/*
 * Counts down to the loss of the level and lets a rewarded video interrupt the count. Update
 * drains currentTime while activeCountdown is set and closes the popup at zero. A press on the
 * video control clears that flag and stops the level clock until the ad's callback reaches
 * OnViewVideo, which restarts the clock and then revives, resumes or just hides the popup.
 */
#include "game/rewards/SaveMePopupController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

MaxAdsManager* Ads() {
    ServicesManager* services = ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

void SetLevelClockRunning(bool running) {
    GameManager* manager = GameManager::get();
    if (!manager || !manager->drawManager) return;
    if (running)
        manager->drawManager->chrono().Start();
    else
        manager->drawManager->chrono().Stop();
}

}  // namespace

void SaveMePopupController::OnEnable() {
    // Later activations keep currentTime as it stands, so hiding and showing the popup does not
    // refill the countdown.
    if (!firstActivation_) return;
    firstActivation_ = false;
    currentTime = static_cast<float>(countdown);
    ShowTime();
}

void SaveMePopupController::Update() {
    if (!activeCountdown) return;
    currentTime -= engine::Time::deltaTime();
    ShowTime();
    if (currentTime <= 0) ClosePopup();
}

void SaveMePopupController::ShowTime() {
    // The cast drops the fraction, so 4.98 shows as 4. Comparing the text limits the event to
    // frames where the whole number changes.
    const std::string shown = std::to_string(static_cast<int>(currentTime));
    if (!countdownText || countdownText->text == shown) return;
    countdownText->text = shown;
    OnSecondShown.Invoke(static_cast<int32_t>(currentTime));
}

void SaveMePopupController::ClosePopup() {
    activeCountdown = false;
    currentTime = static_cast<float>(countdown);
    gameObject().SetActive(false);
    if (GameManager* manager = GameManager::get()) manager->EndGame(false);
}

void SaveMePopupController::OnViewVideoPress() {
    MaxAdsManager* ads = Ads();
    if (!ads || !ads->IsRewardedReady()) return;
    activeCountdown = false;
    SetLevelClockRunning(false);
    // The popup may be gone when the video ends, so the callback tests this reference first.
    engine::Ref<SaveMePopupController> self(this);
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->OnViewVideo(success);
        },
        false);
}

void SaveMePopupController::OnViewVideo(bool success) {
    // Comes before the outcome is looked at, so the clock starts again after a failed video too.
    SetLevelClockRunning(true);
    if (!success) {
        activeCountdown = true;  // on from the time that was left
        return;
    }
    if (screens) {
        screens->OnSuccessfulSaveMeVideo();
        return;
    }
    engine::Log::Warning("Save-me video watched in a scene without a screen manager: no revive");
    gameObject().SetActive(false);
}

}  // namespace game
