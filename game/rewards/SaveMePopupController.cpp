#include "game/rewards/SaveMePopupController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/level/GameManager.h"
#include "game/screens/FxManager.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/GameSettings.h"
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
    if (countdownText) countdownText->text = std::to_string(static_cast<int>(currentTime));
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
    engine::Ref<SaveMePopupController> self(this);
    ads->ShowRewarded(
        [self](bool success) {
            if (self) self->OnViewVideo(success);
        },
        false);
}

void SaveMePopupController::OnViewVideo(bool success) {
    SetLevelClockRunning(true);
    if (success)
        OnSuccessfulSaveMeVideo();
    else
        activeCountdown = true;  // on from the time that was left
}

void SaveMePopupController::OnSuccessfulSaveMeVideo() {
    gameObject().SetActive(false);
    CharacterManager* characters = CharacterManager::get();
    if (StickmanDefender* defender = characters ? characters->currentGroundDefender.get() : nullptr) {
        defender->Revive();
        if (FxManager* fx = FxManager::get()) fx->MakeReviveBeam(defender->transform().position());
    }
    GameManager* manager = GameManager::get();
    if (!manager) return;
    const std::string event = "OnSaveMe:Level_" + std::to_string(manager->currentFakeLevelIndex) + "_r" +
                              std::to_string(manager->currentLevelPrefabIndex);
    if (ServicesManager::GameSettings().sendAnalyticsEvents)
        BrannockSDK::Analytics::CustomEvent(event, 0);
    else
        engine::Log::Info("<b>[Tarn Events] </b>" + event);
}

}  // namespace game
