#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/tween/Ease.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/RewardCollaborators.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DamagePanel;
class FxManager;
class GameManager;
class ICoinsButton;
class HealthBarControllerUI;
class PauseControl;
class PlayHints;
class CoinBalance;

// The game scene's panels: the level caption, the draw zone and its slide-away, the ink gauge, the boss
// banner, in play the HUD health bar, the red overlay and the save-me popup, and at the end of a level the
// result panels, the coins a reward button pays flying to the counter, and the fades out of the level. No
// game rules: it shows what the other parts ask, and its handlers call them.
class UIManager : public engine::Behaviour, public engine::SceneSingleton<UIManager>, public LevelScreens,
                  public RewardScreens {
public:
    ENGINE_COMPONENT(UIManager)

    // Wired in the scene; any may be absent.
    engine::Ref<GameManager> gameManager;  // the level cycle the panels report to
    bool makeLevelTextDisappear = true;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> levelsProgressBar;
    engine::Ref<engine::GameObject> bossLevelPanel;
    engine::Ref<engine::GameObject> backTappingPanel;
    engine::Ref<engine::GameObject> drawZoneCanvas;
    // The part of the draw zone that slides away; its anchored position when in place is `originalPosition`.
    engine::Ref<engine::RectTransform> drawZonePanel;
    engine::Ref<engine::GameObject> tintLimitPanel;
    engine::Ref<engine::Image> tintLimitFill;
    engine::Ref<engine::GameObject> drawZoneToggle;
    engine::Ref<PauseControl> pauseControl;
    engine::Ref<PlayHints> playHints;          // the finger and movement hints
    engine::Ref<HealthBarControllerUI> uiHealthBar;  // the creature's bar, driven by its health
    engine::Ref<engine::GameObject> saveMePopUp;     // the save-me popup's panel
    engine::Ref<DamagePanel> damagePanel;            // the red low-health overlay
    engine::Ref<FxManager> fxManager;                // the win's confetti, the buzz of landing coins
    engine::Ref<LevelUnlockProgress> keepOrLooseController;  // the unlock-progress panel of keep-or-lose wins
    engine::Ref<engine::Image> loadingScreen;     // full-screen cover of the fades at start and at leaving
    engine::Ref<engine::Image> backgroundFader;   // the dark backdrop behind the result panels
    engine::Ref<engine::GameObject> winResultsPanel;
    engine::Ref<engine::RectTransform> winHeader;  // slides in from above
    engine::Ref<engine::GameObject> restartButton;  // hidden when the win panel opens
    engine::Ref<engine::GameObject> loseResultsPanel;
    engine::Ref<engine::RectTransform> loseHeader;
    engine::Ref<engine::GameObject> rewardMultiplierButton;
    engine::Ref<engine::GameObject> rewardButton;  // the plain reward
    // A special level's win may sell the creature to a client instead of taking a reward.
    engine::Ref<engine::GameObject> sellButton;
    engine::Ref<engine::GameObject> screenRoot;    // the result canvas: claimed coins cross it
    engine::Ref<engine::GameObject> coinPrefab;    // one flying coin
    engine::Ref<CoinBalance> coinBalance;          // what a claim pays into; its counter is where coins fly

    // Tuning.
    float slideDownY = -474;            // canvas units, anchored Y of the slid-away zone
    float levelTextSlideScale = 1.67f;  // caption scale while the zone is away
    float levelsBarSlideScale = 1.599991f;
    engine::Ease coinPrefabMovement = engine::Ease::InCubic;  // a coin's flight to the counter
    float spawningRadius = 40;   // canvas units, half-width of the square a claimed coin scatters in
    float delayIncrement = 0.02f;  // seconds between the scatters of successive coins
    float minMoveTime = 0.3f;    // seconds, bounds of a coin's flight; min <= max
    float maxMoveTime = 0.8f;
    // The cross-promotion square, as fractions of the screen's width and height.
    float horizontalScreenPosition = 0.2f;
    float verticalScreenPosition = 0.2f;
    static constexpr int kClaimCoins = 10;  // coins flying in one claim


    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // LevelScreens.
    void OnStartGame() override {}
    void FollowCreature(LevelFighter& creature) override;
    void ShowResultsPanel(bool win) override;
    void ShowBossLevel() override;
    void ActivateFingerTutorial() override;
    void OnEndGame() override;

    void ShowDrawZone(bool show);
    // The draw zone was shown; it slid away (drawing is blocked), and came back.
    engine::Event<> OnDrawZoneShown;
    engine::Event<> OnDrawZoneSlidAway;
    engine::Event<> OnDrawZoneBack;
    void SetTintFill(float currentFill, float maxFill);
    void ResetTintFill();
    void OnRiggingPhase() { drawZoneHiddingEnabled = false; }
    void OnCharacterDrawn();
    void OnSendCharacter() override;
    void HideLevelText(float delay);
    void HideBossLevel() override;
    // The red overlay fades in / out.
    void ShowDamagePanel();
    void HideDamagePanel();
    // The creature died and may be saved.
    void ShowSaveMePopup();
    // The save-me video was watched: the popup goes, the creature comes back, and the analytics hear of it.
    void OnSuccessfulSaveMeVideo() override;

    // Pays the button's coins at once (saved), disables every coin button, flies ten coins from this one to
    // the counter, each bringing the counter up by its share on arrival, then leaves for the next level.
    // One claim per level: a second is ignored.
    void ClaimCoins(ICoinsButton& coinsButton) override;
    bool claimStarted() const { return claim_.get() != nullptr; }

    // Fades the cover in over 0.4 s of real time, then calls `callback` (if any).
    void FadeInBGScreen(std::function<void()> callback);
    // Opens the chest room first when three keys are held; true if it did.
    bool CheckForChestKeys();
    void StartWinResultsSequence();
    // Leaving: the next level after the interstitial opportunity; straight through the fade (after a video,
    // say); the same level after the opportunity; the same level at once (no interstitial).
    void OnNextGame() override;
    void OnNextGameBypassInterstitial() override;
    void OnRetryGame();
    void OnRestartGame();
    void OnPreviousGame();
    // Switches the shared draw mode between automatic rigging and rigging by markers.
    void SetDrawWithButtons();
    static bool DrawsWithButtons();
    void PauseGame();

    // Bound to controls.
    void OnTapToStart();
    void OnTapOutOfDrawZone();
    void OnTapInDrawZone();
    void MoveDownDrawZone();
    void MoveUpDrawZone();

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    // What of a claim, paid when it started, the counter does not show yet; its coins land from it.
    struct ClaimLedger {
        int64_t owed = 0;
    };

    engine::Routine HideLevelTextAfter(float delay);
    void ShowLevelText();
    void ShowCrossPromoSquare() const;
    void ShowBackdrop();
    engine::Routine DelayedShowWinResults(float delay);
    engine::Routine MoveCoinsToUI(int32_t currency, std::vector<engine::Ref<engine::GameObject>> coins);
    std::vector<engine::Ref<engine::GameObject>> ScatterCoins(ICoinsButton& coinsButton);
    void DisableCoinButtons(ICoinsButton& pressed);
    void LandClaimCoins(int64_t amount);
    void SettleClaim();
    void NextGameAfterInterstitial();
    void OnInterstitialAdCheck();
    // True the first time: a level is left once, however many controls ask.
    bool BeginLeaving();

    // Run-time state.
    engine::Vector3 bossLevelPanelFinalScale{1};
    bool bossLevelShowed = false;
    bool drawZoneHiddingEnabled = true;
    bool tapOutToogle = false;
    engine::Vector2 originalPosition{0};
    bool panelToogledOut = false;

    // Authored looks, taken as the results come, before anything moves them.
    float backdropAlpha_ = 0.7f;
    float winHeaderY_ = 0;
    float loseHeaderY_ = 0;
    engine::NotCopied<bool> resultsShown_;
    engine::NotCopied<bool> winSequenceStarted_;
    engine::NotCopied<bool> leaving_;
    engine::NotCopied<bool> fadingOut_;
    engine::NotCopied<std::shared_ptr<ClaimLedger>> claim_;
};

}  // namespace game
