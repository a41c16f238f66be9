/*
 * Runs the level's screens: the cover that lifts at the start, the draw zone, the boss banner, the
 * results and the ways out. ShowResultsPanel begins the end: a loss shows its panel at once, while
 * a win may pass through the chest room before its results appear. ClaimCoins then credits the
 * reward, flies coins to the counter and leaves by OnNextGame. Flags such as resultsShown_,
 * winSequenceStarted_, leaving_ and fadingOut_ make steps run once when several calls compete.
 * Callbacks that may come late hold a Ref to this object and test it first.
 */
#include "game/screens/UIManager.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/drawing/DrawManager.h"
#include "game/level/GameManager.h"
#include "game/screens/LevelCaption.h"
#include "game/level/LevelView.h"
#include "game/level/ScreenCollaborators.h"
#include "game/screens/DamagePanel.h"
#include "game/screens/FlyingCoins.h"
#include "game/screens/FxManager.h"
#include "game/screens/HealthBarControllerUI.h"
#include "game/level/ICoinsButton.h"
#include "game/screens/PauseControl.h"
#include "game/screens/PlayHints.h"
#include "game/screens/ProgressBarController.h"
#include "game/screens/QuenbyJoystick.h"
#include "services/AnalyticsOrLog.h"
#include "services/BrannockSDK/CrossPromo.h"
#include "services/GameSettings.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

constexpr float SLIDE_SECONDS = 0.3f;
constexpr float START_FADE_SECONDS = 0.6f;
constexpr float LEAVE_FADE_SECONDS = 0.4f;
constexpr float BACKDROP_SECONDS = 0.5f;
constexpr float LOSE_HEADER_FROM_Y = 100;   // canvas units, anchored
constexpr float WIN_HEADER_FROM_Y = 1500;
constexpr float SCATTER_SECONDS = 0.1f;
constexpr float AFTER_FLIGHTS_SECONDS = 1;  // past the slowest flight, before the level is left
constexpr int32_t CHEST_ROOM_KEYS = 3;
constexpr const char* CURRENT_KEYS = "CurrentKeys";

// Takes an unwired reference too, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// Null without the services or their ads manager; the callers then go straight on without an ad.
MaxAdsManager* Ads() {
    ServicesManager* services = ServicesManager::get();
    return services ? services->adsManager.get() : nullptr;
}

// The coin counter's icon, or the top right of the screen in a scene without one.
engine::Vector2 CounterPoint(const CoinBalance* coins) {
    if (const engine::RectTransform* icon = coins ? coins->counterIcon() : nullptr) return icon->position();
    const engine::World& world = engine::World::Current();
    // On a 1000 by 2000 screen this is the point (850, 1900).
    return {world.screenWidth() * 0.85f, world.screenHeight() * 0.95f};
}

void SendLevelEvent(const GameManager* manager, const std::string& prefix) {
    if (!manager) return;
    // The prefix "OnSaveMe:" with a CurrentFakeLevelIndex of 7 and a CurrentLevelPrefabIndex of 3
    // gives "OnSaveMe:Level_7_r3".
    const std::string event = prefix + "Level_" + std::to_string(manager->CurrentFakeLevelIndex()) + "_r" +
                              std::to_string(manager->CurrentLevelPrefabIndex());
    AnalyticsOrLog::CustomEvent(event, 0);
}

void StopCameraAndKeepCreature(const GameManager* manager) {
    if (manager && manager->cameraController) manager->cameraController->StopCamera();
    if (manager && manager->characterManager) manager->characterManager->SaveCurrentDefender();
}

}  // namespace

void UIManager::Awake() {
    BecomeSingleton();
}

// Lands what a running claim still owes, so the counter does not stay behind a balance that
// ClaimCoins has already raised.
void UIManager::OnDisable() { SettleClaim(); }

void UIManager::OnDestroy() {
    SettleClaim();
    StopBeingSingleton();
}

void UIManager::Start() {
    if (gameManager && levelText) LevelCaption::Show(*levelText, gameManager->CurrentFakeLevelIndex());
    if (loadingScreen) {
        // The cover lifts off the new level; the first taps already reach what is under it.
        engine::Ref<engine::Image> cover = loadingScreen;
        cover->gameObject().SetActive(true);
        cover->raycastTarget = false;
        // The callback holds the cover by Ref, so a cover destroyed before the fade ends is
        // skipped.
        engine::TweenFade(*cover, 0, START_FADE_SECONDS).SetUpdate(true).OnComplete([cover] {
            if (cover) cover->gameObject().SetActive(false);
        });
    }
    Show(drawZoneToggle, false);
    if (pauseControl) pauseControl->Show(false);
    ShowDrawZone(false);
    BrannockSDK::CrossPromo::HideSquare();
    BrannockSDK::CrossPromo::RequestSquare();
}

void UIManager::ShowResultsPanel(bool win) {
    // A win and a loss in one frame, or a second end: the first result stands.
    if (resultsShown_) return;
    // Also read by ActivateFingerTutorial, which shows no hint once the results are up.
    resultsShown_ = true;
    // The authored places, before the slides move them.
    if (winHeader) winHeaderY_ = winHeader->anchoredPosition.y;
    if (loseHeader) loseHeaderY_ = loseHeader->anchoredPosition.y;
    // Leaving the level, the drawing screen has no part in what follows.
    ShowDrawZone(false);
    // Shown for a win and a loss alike; CheckForChestKeys takes it down again if the chest room
    // opens.
    ShowCrossPromoSquare();
    if (playHints) playHints->HideFingerText();
    if (pauseControl) pauseControl->Show(false);
    ShowBackdrop();
    if (gameManager && gameManager->bJoystick) gameManager->bJoystick->gameObject().SetActive(false);
    // A lost creature leaves nothing to warn about, and the fight's bar has nothing left to say.
    HideDamagePanel();
    if (uiHealthBar) uiHealthBar->gameObject().SetActive(false);
    if (win) {
        if (fxManager) fxManager->MakeConfettiShower();
        // The win panel is not switched on here: it comes from the coroutine that this call
        // starts, now or when the chest room calls back.
        CheckForChestKeys();
        if (gameManager && gameManager->progressBar) gameManager->progressBar->gameObject().SetActive(false);
    } else if (loseResultsPanel) {
        loseResultsPanel->SetActive(true);
        if (loseHeader) {
            // Moved to the start of its slide in the same call that shows the panel, so the header
            // is not first seen in its final place.
            loseHeader->anchoredPosition.y = LOSE_HEADER_FROM_Y;
            engine::TweenAnchorPosY(*loseHeader, loseHeaderY_, SLIDE_SECONDS).SetEase(engine::Ease::OutBack);
        }
    }
}

void UIManager::ShowCrossPromoSquare() const {
    const engine::World& world = engine::World::Current();
    // The two position fields are fractions of the screen: 0.5 on a width of 1080 gives 540.
    BrannockSDK::CrossPromo::ShowSquare(
        {horizontalScreenPosition * world.screenWidth(), verticalScreenPosition * world.screenHeight()});
}

void UIManager::ShowBackdrop() {
    if (!engine::Wired(*this, "backgroundFader", backgroundFader)) return;
    backgroundFader->gameObject().SetActive(true);
    // The authored alpha is the target of the fade, so it is read before the next line clears it.
    // A second call during the fade would take a half-faded value; the guard in ShowResultsPanel
    // prevents that on its path.
    backdropAlpha_ = backgroundFader->color.a;
    backgroundFader->color.a = 0;
    engine::TweenFade(*backgroundFader, backdropAlpha_, BACKDROP_SECONDS);
}

// Returns whether the chest room was opened. Either way StartWinResultsSequence is the next step:
// at once if not, otherwise from the room's callback.
bool UIManager::CheckForChestKeys() {
    // The keys are only read here, not spent.
    const int32_t keys = engine::PlayerPrefs::GetInt(CURRENT_KEYS, 0);
    LevelChestRoom* chests = gameManager ? gameManager->chestSystem.get() : nullptr;
    if (keys < CHEST_ROOM_KEYS || !chests) {
        // Without a chest room in the scene the keys wait for a level that has one.
        StartWinResultsSequence();
        return false;
    }
    BrannockSDK::CrossPromo::HideSquare();
    engine::Ref<UIManager> self(this);
    chests->OpenPanel([self] {
        if (self) self->StartWinResultsSequence();
    });
    return true;
}

void UIManager::StartWinResultsSequence() {
    // The sequence can be reached directly or from the chest room; a repeated call would otherwise
    // start a second reveal.
    if (winSequenceStarted_) return;
    winSequenceStarted_ = true;
    if (gameManager && gameManager->keyPanelController)
        gameManager->keyPanelController->SetKeys();
    StartCoroutine(DelayedShowWinResults(1));
}

engine::Routine UIManager::DelayedShowWinResults(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The header stays out until the end of this coroutine; the panel and its buttons come first,
    // so the progress bar can fill in between.
    Show(winResultsPanel, true);
    Show(restartButton, false);
    if (pauseControl) Show(pauseControl->hudRestartButton, false);
    Show(rewardMultiplierButton, true);
    Show(rewardButton, true);
    const LevelView* level = gameManager ? gameManager->currentLevel.get() : nullptr;
    // Selling is offered on special levels alone, and withdrawn again below when the full bar's
    // offer takes over.
    Show(sellButton, level && level->kind == LevelKind::SPECIAL);
    const bool keepOrLose = level && level->isKeepLoseLevel;
    if (keepOrLose && keepOrLooseController) {
        // The controller is held through an interface, so the cast is what reaches its game
        // object; an implementation that is no component is left as it is.
        if (auto* panel = dynamic_cast<engine::Component*>(keepOrLooseController.get()))
            panel->gameObject().SetActive(true);
        // The full bar's offer takes the place of the reward buttons.
        if (keepOrLooseController->ShowRewardProgress()) {
            Show(rewardMultiplierButton, false);
            Show(rewardButton, false);
            Show(sellButton, false);
        }
        engine::Ref<LevelUnlockProgress> progress = keepOrLooseController;
        // Ends as well when the progress object is gone; otherwise the header would never come in.
        co_await engine::WaitUntil{[progress] { return !progress || progress->increaseAnimationCompleted(); }};
    }
    // Asked for again because the chest room may have hidden it.
    ShowCrossPromoSquare();
    if (winHeader) {
        winHeader->gameObject().SetActive(true);
        // winHeaderY_ was recorded in ShowResultsPanel, before this line overwrites the authored
        // place.
        winHeader->anchoredPosition.y = WIN_HEADER_FROM_Y;
        engine::TweenAnchorPosY(*winHeader, winHeaderY_, SLIDE_SECONDS).SetEase(engine::Ease::OutBack);
    }
}

void UIManager::ClaimCoins(ICoinsButton& coinsButton) {
    // The ledger stays after it is settled, so a second press, or another reward button, starts no
    // second claim.
    if (claim_.get()) return;
    // A negative reward counts as 0; the claim then pays nothing but still leads on to the next
    // level.
    const int32_t currency = std::max(0, coinsButton.GetCurrency());
    claim_ = std::make_shared<ClaimLedger>(ClaimLedger{currency});
    // Paid and saved now; the flying coins only bring the counter up to it.
    if (coinBalance)
        coinBalance->AddCoinsInFlight(currency);
    else if (currency > 0)
        engine::Log::Error("Coin claim: the scene has no coin balance; the claim pays nothing");
    DisableCoinButtons(coinsButton);
    Show(sellButton, false);  // the reward is taken
    StartCoroutine(MoveCoinsToUI(currency, ScatterCoins(coinsButton)));
}

// The pressed button is disabled before the root is checked, so it goes dead even in a scene
// without one. The search is by Behaviour and the cast picks out the coin buttons, inactive
// screens aside or not as the search decides.
void UIManager::DisableCoinButtons(ICoinsButton& pressed) {
    pressed.DisableButton();
    if (!engine::Wired(*this, "screenRoot", screenRoot)) return;
    for (engine::Behaviour* behaviour : screenRoot->GetComponentsInChildren<engine::Behaviour>())
        if (auto* button = dynamic_cast<ICoinsButton*>(behaviour); button && button != &pressed)
            button->DisableButton();
}

// Returns an empty list when the prefab or the root is missing; MoveCoinsToUI then lands the whole
// amount at once.
std::vector<engine::Ref<engine::GameObject>> UIManager::ScatterCoins(ICoinsButton& coinsButton) {
    std::vector<engine::Ref<engine::GameObject>> coins;
    if (!coinPrefab || !screenRoot) return coins;
    const GameManager* manager = gameManager.get();
    const engine::Vector2 start =
        ScreenPointOf(coinsButton.GetCoinPosition(), manager ? manager->mainCamera.get() : nullptr);
    for (int i = 0; i < kClaimCoins; ++i) {
        engine::RectTransform* coin = SpawnFlyingCoin(*coinPrefab, screenRoot->transform(), start);
        if (!coin) continue;
        const engine::Vector2 offset{engine::Random::Range(-spawningRadius, spawningRadius),
                                     engine::Random::Range(-spawningRadius, spawningRadius)};
        // The offset is relative to the common start point, and coin i sets off i * delayIncrement
        // seconds later, so the coins burst out one after another.
        engine::TweenAnchorPos(*coin, offset, SCATTER_SECONDS).SetRelative().SetDelay(i * delayIncrement);
        coins.emplace_back(&coin->gameObject());
    }
    return coins;
}

engine::Routine UIManager::MoveCoinsToUI(int32_t currency, std::vector<engine::Ref<engine::GameObject>> coins) {
    // Holds the flights back until the last coin's scatter delay has passed.
    co_await engine::WaitForSeconds{kClaimCoins * delayIncrement};
    // Whole shares, with the rest kept apart so that no coin is lost to rounding. If kClaimCoins
    // were 10, a claim of 57 would give 5 per coin and a remainder of 7.
    const int32_t perCoin = currency / kClaimCoins;
    const int32_t remainder = currency % kClaimCoins;
    const engine::Vector2 counter = CounterPoint(coinBalance.get());
    int32_t flying = 0;  // coins that never flew pay with the remainder
    engine::Ref<UIManager> self(this);
    engine::Ref<FxManager> fx = fxManager;
    for (const engine::Ref<engine::GameObject>& coin : coins) {
        auto* rect = coin ? coin->GetComponent<engine::RectTransform>() : nullptr;
        // A coin destroyed in the meantime is not counted as flying, so its share is landed below.
        if (!rect) continue;
        ++flying;
        // The inner max keeps the range valid when maxMoveTime is set below minMoveTime.
        const float seconds = engine::Random::Range(minMoveTime, std::max(minMoveTime, maxMoveTime));
        FlyCoinTo(*rect, counter, seconds, coinPrefabMovement, [self, fx, perCoin] {
            if (self) self->LandClaimCoins(perCoin);
            if (fx) fx->CoinVibration();  // rate-limited: a burst buzzes once
        });
    }
    // In the example of 57, with 8 of 10 coins flying, 7 + 2 * 5 = 17 lands now and the other 40
    // arrives with the coins. The cast makes the product 64-bit.
    LandClaimCoins(remainder + static_cast<int64_t>(kClaimCoins - flying) * perCoin);
    // Outlasts the slowest possible flight by a second, so the coins normally land by themselves
    // first.
    co_await engine::WaitForSeconds{std::max(minMoveTime, maxMoveTime) + AFTER_FLIGHTS_SECONDS};
    // Whatever is still owed (a coin held up on the way) is paid before the level goes.
    SettleClaim();
    OnNextGame();
}

void UIManager::LandClaimCoins(int64_t amount) {
    ClaimLedger* ledger = claim_.get().get();
    if (!ledger || amount <= 0) return;
    // Capped at what is owed, so the landings cannot add up to more than the claim: a coin that
    // arrives after SettleClaim finds 0 owed and adds nothing. The cap also keeps the value within
    // 32 bits for the cast below.
    const int64_t landed = std::min(amount, ledger->owed);
    ledger->owed -= landed;
    if (coinBalance && landed > 0) coinBalance->CoinsLanded(static_cast<int32_t>(landed));
}

void UIManager::SettleClaim() { LandClaimCoins(claim_.get() ? claim_.get()->owed : 0); }

// True for the first caller only. Next, retry, restart and previous all ask here, so two buttons
// pressed together cannot start two exits.
bool UIManager::BeginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void UIManager::OnNextGame() {
    if (!BeginLeaving()) return;
    StopCameraAndKeepCreature(gameManager.get());
    engine::Ref<UIManager> self(this);
    auto next = [self] {
        if (self) self->OnNextGameBypassInterstitial();
    };
    // Without an ads manager the step runs at once; otherwise it is handed over and the level
    // waits for the callback.
    if (MaxAdsManager* ads = Ads())
        ads->ShowInterstitialIfNeeded(next);
    else
        next();
}

void UIManager::OnNextGameBypassInterstitial() {
    // Needs a flag of its own, because leaving_ is already true when OnNextGame leads here.
    // Setting leaving_ as well closes the other exits when this is called directly.
    if (fadingOut_) return;
    fadingOut_ = true;
    leaving_ = true;
    StopCameraAndKeepCreature(gameManager.get());
    engine::Ref<UIManager> self(this);
    FadeInBGScreen([self] {
        if (self) self->NextGameAfterInterstitial();
    });
}

void UIManager::NextGameAfterInterstitial() {
    if (gameManager) gameManager->GoToNextLevel(false);
}

// The callback carries the change of level, so it runs even without a cover, then at once instead
// of after the fade.
void UIManager::FadeInBGScreen(std::function<void()> callback) {
    if (!loadingScreen) {
        if (callback) callback();
        return;
    }
    engine::Image& cover = *loadingScreen;
    cover.gameObject().SetActive(true);
    cover.raycastTarget = true;  // nothing under it answers any more
    // Starts clear, whatever alpha the opening fade left, and darkens to full within
    // LEAVE_FADE_SECONDS.
    cover.color.a = 0;
    // Real time: a level is never left stuck behind a paused clock.
    engine::Tween fade = engine::TweenFade(cover, 1, LEAVE_FADE_SECONDS).SetUpdate(true);
    if (callback) fade.OnComplete(std::move(callback));
}

void UIManager::OnRetryGame() {
    if (!BeginLeaving()) return;
    engine::Ref<UIManager> self(this);
    // No fade on this way out: the level restarts as soon as the ad step calls back.
    auto retry = [self] {
        if (self) self->OnInterstitialAdCheck();
    };
    if (MaxAdsManager* ads = Ads())
        ads->ShowInterstitialIfNeeded(retry);
    else
        retry();
}

void UIManager::OnInterstitialAdCheck() {
    // The creature just lost is offered again (KEEP IT): a loss should not cost the drawing.
    if (gameManager && gameManager->characterManager) {
        gameManager->characterManager->DestroyPreviousCharacter();
        gameManager->characterManager->SaveCurrentDefender();
    }
    if (gameManager) gameManager->RestartGame();
}

void UIManager::OnRestartGame() {
    // Takes the same exit guard but asks for no ad.
    if (!BeginLeaving()) return;
    PauseControl::RestartLevel();
}

void UIManager::SetDrawWithButtons() {
    // Automatic rigging and rigging by markers take turns.
    DrawManager::currentDrawMode =
        DrawManager::currentDrawMode == DrawMode::FREE ? DrawMode::RIGGING : DrawMode::FREE;
}

bool UIManager::DrawsWithButtons() { return DrawManager::currentDrawMode == DrawMode::RIGGING; }

void UIManager::OnPreviousGame() {
    if (!BeginLeaving()) return;
    if (gameManager) gameManager->GoToPreviousLevel();
}

void UIManager::PauseGame() {
    if (pauseControl) pauseControl->PauseGame();
}

void UIManager::ShowDamagePanel() {
    if (damagePanel) damagePanel->ShowDamagePanel();
}

void UIManager::HideDamagePanel() {
    if (damagePanel) damagePanel->HideDamagePanel();
}

void UIManager::ShowSaveMePopup() {
    if (saveMePopUp) saveMePopUp->SetActive(true);
}

void UIManager::OnSuccessfulSaveMeVideo() {
    // The popup closes first, so it does not stay up in a scene without a game manager.
    if (saveMePopUp) saveMePopUp->SetActive(false);
    if (!gameManager) return;
    if (gameManager->characterManager) gameManager->characterManager->OnRewardSeen();
    SendLevelEvent(gameManager.get(), "OnSaveMe:");
}

void UIManager::ActivateFingerTutorial() {
    // A finger pointing at targets over the end of the level would tell the player to play on.
    if (gameManager && gameManager->GameEnded()) return;
    if (playHints && !resultsShown_) playHints->ActivateFingerTutorial();
}

void UIManager::OnEndGame() {
    if (playHints) playHints->HideAll();
}

void UIManager::ShowDrawZone(bool show) {
    if (drawZoneCanvas) drawZoneCanvas->SetActive(show);
    // Hiding raises no event, so listeners are not called by the ShowDrawZone(false) in Start or
    // at the end of the level.
    if (!show) return;
    OnDrawZoneShown.Invoke();
}

void UIManager::SetTintFill(float currentFill, float maxFill) {
    // 30 of 120 gives a fill of 0.25. A maximum of 0 or less leaves the bar as it is and avoids
    // the division.
    if (tintLimitFill && maxFill > 0) tintLimitFill->SetFillAmount(currentFill / maxFill);
}

void UIManager::ResetTintFill() {
    if (tintLimitFill) tintLimitFill->SetFillAmount(1);
}

void UIManager::OnCharacterDrawn() { Show(backTappingPanel, false); }

void UIManager::FollowCreature(LevelFighter& creature) {
    if (uiHealthBar) uiHealthBar->Follow(creature);
}

void UIManager::OnSendCharacter() {
    Show(backTappingPanel, false);
    if (pauseControl) pauseControl->Show(true);
    if (gameManager && gameManager->bJoystick)
        gameManager->bJoystick->InitJoystick();
}

void UIManager::HideLevelText(float delay) { StartCoroutine(HideLevelTextAfter(delay)); }

engine::Routine UIManager::HideLevelTextAfter(float delay) {
    // A delay of 0, as MoveUpDrawZone passes, skips the wait.
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    // Shrunk to nothing but left active, so ShowLevelText can bring it back by scale alone.
    if (levelsProgressBar) engine::TweenScale(levelsProgressBar->transform(), 0.0f, SLIDE_SECONDS);
    if (levelText) engine::TweenScale(levelText->transform(), 0.0f, SLIDE_SECONDS);
}

void UIManager::ShowLevelText() {
    if (levelText) engine::TweenScale(levelText->transform(), levelTextSlideScale, SLIDE_SECONDS);
    if (levelsProgressBar)
        engine::TweenScale(levelsProgressBar->transform(), levelsBarSlideScale, SLIDE_SECONDS);
}

void UIManager::ShowBossLevel() {
    if (!engine::Wired(*this, "bossLevelPanel", bossLevelPanel)) return;
    engine::Transform& banner = bossLevelPanel->transform();
    // The authored scale is read on the first call only, before it is set to 0; a later read could
    // find the 0 that HideBossLevel leaves behind.
    if (!bossLevelShowed) {
        bossLevelShowed = true;
        bossLevelPanelFinalScale = banner.localScale();
        bossLevelPanel->SetActive(true);
        banner.SetLocalScale(engine::Vector3(0));
    } else {
        bossLevelPanel->SetActive(true);
    }
    // Grows from whatever scale the banner has now: 0 on the first call, possibly its full size
    // later.
    engine::TweenScale(banner, bossLevelPanelFinalScale, SLIDE_SECONDS);
}

void UIManager::HideBossLevel() {
    if (!engine::Wired(*this, "bossLevelPanel", bossLevelPanel)) return;
    // A copy for the callback, so the banner can be tested again once the shrink is over.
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
    // The old value decides the direction: unset, the tap sends the panel down; set, it brings the
    // panel back. The toggle is flipped before the move, so event listeners already see the new
    // state.
    const bool wasSet = tapOutToogle;
    tapOutToogle = !tapOutToogle;
    if (wasSet) {
        MoveUpDrawZone();
    } else {
        MoveDownDrawZone();
    }
}

void UIManager::OnTapInDrawZone() {
    // A tap inside can only bring the panel back, and only after it has been sent down at least
    // once.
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
    // The banner returns while the panel is away, but only on a level that has shown it before.
    if (bossLevelShowed) ShowBossLevel();
    OnDrawZoneSlidAway.Invoke();
    // MoveUpDrawZone does not clear this, so originalPosition is taken once; a tap in the middle
    // of a slide cannot record a halfway place.
    panelToogledOut = true;
}

void UIManager::MoveUpDrawZone() {
    HideLevelText(0);
    if (drawZonePanel) engine::TweenAnchorPosY(*drawZonePanel, originalPosition.y, SLIDE_SECONDS);
    OnDrawZoneBack.Invoke();
    // Switched off at once, without the shrink of HideBossLevel, since the panel is coming back
    // into place.
    Show(bossLevelPanel, false);
}

}  // namespace game
