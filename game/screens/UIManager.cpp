#include "game/screens/UIManager.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/drawing/DrawManager.h"
#include "game/level/GameManager.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/SaveMePopupController.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/ICoinsButton.h"
#include "game/screens/PauseControl.h"
#include "game/screens/PlayHints.h"
#include "game/screens/QuenbyJoystick.h"
#include "services/BrannockSDK/Analytics.h"
#include "services/GameSettings.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

engine::Ref<UIManager> singleton;

constexpr float SLIDE_SECONDS = 0.3f;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

UIManager* UIManager::get() {
    if (!singleton) singleton = engine::FindObjectOfType<UIManager>();
    return singleton.get();
}

void UIManager::Awake() {
    singleton = this;
    if (GameManager* gameManager = GameManager::get())
        if (!gameManager->uIManager) gameManager->uIManager = this;
}

void UIManager::OnDestroy() {
    if (singleton == this) singleton = nullptr;
}

void UIManager::Start() {
    if (GameManager* gameManager = GameManager::get(); gameManager && levelText)
        levelText->text = "LEVEL " + std::to_string(gameManager->currentFakeLevelIndex);
    Show(drawZoneToggle, false);
    if (pauseControl) pauseControl->Show(false);
    ShowDrawZone(false);
}

void UIManager::ShowResultsPanel(bool) {
    resultsShown_ = true;
    // Leaving the level, the drawing screen has no part in what follows.
    ShowDrawZone(false);
    if (pauseControl) pauseControl->Show(false);
    if (playHints) playHints->HideFingerText();
    if (playJoystick) playJoystick->gameObject().SetActive(false);
    // A lost creature leaves nothing to warn about.
    HideDamagePanel();
}

void UIManager::ClaimCoins(ICoinsButton& coinsButton) {
    coinsButton.DisableButton();
    // Paid at once for now: the flying coins come with the result panels.
    if (CurrencyManager* coins = CurrencyManager::get()) coins->AddCoins(coinsButton.GetCurrency());
    if (GameManager* gameManager = GameManager::get()) gameManager->GoToNextLevel(false);
}

void UIManager::OnNextGame() {
    // For now without the interstitial opportunity and the fade: the result panels bring them.
    OnNextGameBypassInterstitial();
}

void UIManager::OnNextGameBypassInterstitial() {
    if (GameManager* gameManager = GameManager::get()) gameManager->GoToNextLevel(false);
}

void UIManager::ShowDamagePanel() {
    if (damagePanel) damagePanel->ShowDamagePanel();
}

void UIManager::HideDamagePanel() {
    if (damagePanel) damagePanel->HideDamagePanel();
}

void UIManager::ShowSaveMePopup() {
    if (saveMePopUp) saveMePopUp->gameObject().SetActive(true);
}

void UIManager::OnSuccessfulSaveMeVideo() {
    if (saveMePopUp) saveMePopUp->gameObject().SetActive(false);
    GameManager* gameManager = GameManager::get();
    if (!gameManager) return;
    if (gameManager->characterManager) gameManager->characterManager->OnRewardSeen();
    const std::string event = "OnSaveMe:Level_" + std::to_string(gameManager->currentFakeLevelIndex) + "_r" +
                              std::to_string(gameManager->currentLevelPrefabIndex);
    if (ServicesManager::GameSettings().sendAnalyticsEvents)
        BrannockSDK::Analytics::CustomEvent(event, 0);
    else
        engine::Log::Info("<b>[Tarn Events] </b>" + event);
}

void UIManager::ActivateFingerTutorial() {
    // A finger pointing at targets over the result of the level would tell the player to play on.
    if (playHints && !resultsShown_) playHints->ActivateFingerTutorial();
}

void UIManager::ShowDrawZone(bool show) {
    if (drawZoneCanvas) drawZoneCanvas->SetActive(show);
    if (!show) return;
    if (DrawManager* draw = DrawManager::get()) draw->SetUpDrawZone();
}

void UIManager::SetTintFill(float currentFill, float maxFill) {
    if (tintLimitFill && maxFill > 0) tintLimitFill->SetFillAmount(currentFill / maxFill);
}

void UIManager::ResetTintFill() {
    if (tintLimitFill) tintLimitFill->SetFillAmount(1);
}

void UIManager::OnCharacterDrawn() { Show(backTappingPanel, false); }

void UIManager::OnSendCharacter() {
    Show(backTappingPanel, false);
    if (pauseControl) pauseControl->Show(true);
    if (playJoystick) playJoystick->InitJoystick();
}

void UIManager::HideLevelText(float delay) { StartCoroutine(HideLevelTextAfter(delay)); }

engine::Routine UIManager::HideLevelTextAfter(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    if (levelsProgressBar) engine::TweenScale(levelsProgressBar->transform(), 0.0f, SLIDE_SECONDS);
    if (levelText) engine::TweenScale(levelText->transform(), 0.0f, SLIDE_SECONDS);
}

void UIManager::ShowLevelText() {
    if (levelText) engine::TweenScale(levelText->transform(), levelTextSlideScale, SLIDE_SECONDS);
    if (levelsProgressBar)
        engine::TweenScale(levelsProgressBar->transform(), levelsBarSlideScale, SLIDE_SECONDS);
}

void UIManager::ShowBossLevel() {
    if (!bossLevelPanel) return;
    engine::Transform& banner = bossLevelPanel->transform();
    if (!bossLevelShowed) {
        bossLevelShowed = true;
        bossLevelPanelFinalScale = banner.localScale();
        bossLevelPanel->SetActive(true);
        banner.SetLocalScale(engine::Vector3(0));
    } else {
        bossLevelPanel->SetActive(true);
    }
    engine::TweenScale(banner, bossLevelPanelFinalScale, SLIDE_SECONDS);
}

void UIManager::HideBossLevel() {
    if (!bossLevelPanel) return;
    engine::Ref<engine::GameObject> banner = bossLevelPanel;
    engine::TweenScale(bossLevelPanel->transform(), 0.0f, SLIDE_SECONDS).OnComplete([banner] {
        if (banner) banner->SetActive(false);
    });
}

void UIManager::OnTapToStart() {
    ShowDrawZone(true);
    // In practice on the next frame.
    if (makeLevelTextDisappear) HideLevelText(0.00001f);
    HideBossLevel();
}

void UIManager::OnTapOutOfDrawZone() {
    if (!drawZoneHiddingEnabled) return;
    const bool wasSet = tapOutToogle;
    tapOutToogle = !tapOutToogle;
    if (wasSet) {
        MoveUpDrawZone();
    } else {
        MoveDownDrawZone();
    }
}

void UIManager::OnTapInDrawZone() {
    if (!drawZoneHiddingEnabled || !tapOutToogle || !panelToogledOut) return;
    tapOutToogle = !tapOutToogle;
    MoveUpDrawZone();
}

void UIManager::MoveDownDrawZone() {
    ShowLevelText();
    if (drawZonePanel) {
        // Where the panel sits when in place, taken before it first moves.
        if (!panelToogledOut) originalPosition = drawZonePanel->anchoredPosition;
        engine::TweenAnchorPosY(*drawZonePanel, slideDownY, SLIDE_SECONDS);
    }
    if (bossLevelShowed) ShowBossLevel();
    if (DrawManager* draw = DrawManager::get()) draw->BlockDrawPanel();
    panelToogledOut = true;
}

void UIManager::MoveUpDrawZone() {
    HideLevelText(0);
    if (drawZonePanel) engine::TweenAnchorPosY(*drawZonePanel, originalPosition.y, SLIDE_SECONDS);
    if (DrawManager* draw = DrawManager::get()) draw->UnblockDrawPanel();
    Show(bossLevelPanel, false);
}

}  // namespace game
