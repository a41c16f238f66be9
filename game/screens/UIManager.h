#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DamagePanel;
class ICoinsButton;
class HealthBarControllerUI;
class PauseControl;
class PlayHints;
class QuenbyJoystick;
class SaveMePopupController;

// The game scene's panels: the level caption, the draw zone and its slide-away, the ink gauge, the boss
// banner, and in play the HUD health bar, the red overlay and the save-me popup. No game rules: it shows what
// the other parts ask, and its handlers call them.
class UIManager : public engine::Behaviour, public LevelScreens {
public:
    ENGINE_COMPONENT(UIManager)

    // Wired in the scene; any may be absent.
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
    engine::Ref<QuenbyJoystick> playJoystick;  // the floating joystick
    engine::Ref<HealthBarControllerUI> uiHealthBar;  // the creature's bar, driven by its health
    engine::Ref<SaveMePopupController> saveMePopUp;
    engine::Ref<DamagePanel> damagePanel;            // the red low-health overlay
    engine::Ref<LevelUnlockProgress> keepOrLooseController;  // the unlock-progress panel of keep-or-lose wins
    // New-item badges the shop buttons copy onto an item unlocked elsewhere.
    engine::Ref<engine::GameObject> colorNotificationPrefab;
    engine::Ref<engine::GameObject> weaponNotificationPrefab;

    // Tuning.
    float slideDownY = -474;            // canvas units, anchored Y of the slid-away zone
    float levelTextSlideScale = 1.67f;  // caption scale while the zone is away
    float levelsBarSlideScale = 1.599991f;

    // State.
    engine::Vector3 bossLevelPanelFinalScale{1};
    bool bossLevelShowed = false;
    bool drawZoneHiddingEnabled = true;
    bool tapOutToogle = false;
    engine::Vector2 originalPosition{0};
    bool panelToogledOut = false;

    static UIManager* get();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // LevelScreens.
    void OnStartGame() override {}
    void ShowResultsPanel(bool win) override;
    void ShowBossLevel() override;
    void ActivateFingerTutorial() override;

    void ShowDrawZone(bool show);
    void SetTintFill(float currentFill, float maxFill);
    void ResetTintFill();
    void OnRiggingPhase() { drawZoneHiddingEnabled = false; }
    void OnCharacterDrawn();
    void OnSendCharacter();
    void HideLevelText(float delay);
    void HideBossLevel();
    // The red overlay fades in / out.
    void ShowDamagePanel();
    void HideDamagePanel();
    // The creature died and may be saved.
    void ShowSaveMePopup();
    // The save-me video was watched: the popup goes, the creature comes back, and the analytics hear of it.
    void OnSuccessfulSaveMeVideo();

    // Pays the button's coins and leaves the level; the button cannot pay twice.
    void ClaimCoins(ICoinsButton& coinsButton);
    // Leave for the next level: through an interstitial opportunity, or straight after a watched video.
    void OnNextGame();
    void OnNextGameBypassInterstitial();

    // Bound to controls.
    void OnTapToStart();
    void OnTapOutOfDrawZone();
    void OnTapInDrawZone();
    void MoveDownDrawZone();
    void MoveUpDrawZone();

private:
    engine::NotCopied<bool> resultsShown_;
    engine::Routine HideLevelTextAfter(float delay);
    void ShowLevelText();
};

}  // namespace game
