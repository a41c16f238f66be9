#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/drawing/GamePhase.h"
#include "game/level/LevelCollaborators.h"
#include "game/level/ScreenCollaborators.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class LineRenderer;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CharacterMaker;
class DrawPoint;
class RiggingManager;
class StickmanDefender;
class UIManager;
class Weapon;
class WeaponMaker;
enum class BodyPart : int32_t;

// Runs a level before the fight: the phases (draw the creature, rig it, draw a weapon, play), the controls
// of each phase, the finger strokes inside the draw zone and the ink they spend. Each finished stroke goes
// to the creature's or the weapon's tube builder; the finished creature is rigged and sent into the level.
class DrawManager : public engine::Behaviour,
                    public engine::SceneSingleton<DrawManager>,
                    public LevelDrawPhases,
                    public ScreenDrawing {
public:
    ENGINE_COMPONENT(DrawManager)

    // Survive scene reloads.
    static inline DrawMode currentDrawMode = DrawMode::RIGGING;
    static inline bool showColorPalette = true;
    static inline bool keepRigColor = false;

    // Key-value store entries.
    static constexpr const char* IS_FIRST_SESSION = "IsFirstSession";
    static constexpr const char* LAST_LEVEL = "LastLevel";

    // Tuning.
    float strokeWidth = 0.03f;      // world units, on-screen stroke line
    float tubeWidth = 0.3f;         // tube diameter basis of body and weapon parts (their local units)
    float drawLineDistance = 2.2f;  // world units in front of the camera where strokes lie
    float drawScale = 20.0f;        // stroke coordinates to tube coordinates
    float screenZDrawPosition = 2.0f;
    float vibrationInterval = 0.05f;       // seconds between haptic ticks while drawing
    float inkLimit = 400.0f;               // ink per drawing
    float inkPerNode = 2.0f;               // ink per world unit of stroke length
    float drawPanelSizeOnWeapon = 950.0f;  // canvas units, panel and palette height with ready-made weapons
    float sphereCastRadius = 1.0f;
    float monsterApparitionDelay = 0.7f;  // seconds before a reused creature grows back in
    float weaponDrawOffset = 1.0f;        // world units nearer the camera for weapon strokes
    engine::Color drawPanelColorOnWeaponDraw{0.93f, 0.96f, 1.0f, 1.0f};

    // Wired in the scene.
    engine::MaterialPtr characterMaterial;
    engine::Ref<engine::Transform> bodyMakingContainer;
    engine::Ref<engine::Transform> modelContainer;
    engine::Ref<engine::GameObject> linePrefab;
    engine::MaterialPtr lineMaterial;
    engine::Ref<engine::GameObject> previewCam;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::GameObject> levelText;
    engine::Ref<engine::Image> drawPanelBackground;
    engine::Ref<engine::Image> dotLineImage;
    engine::SpritePtr straightLineSprite;
    engine::Ref<engine::GameObject> goToRiggingButton;
    engine::Ref<engine::GameObject> goToDrawWeaponButton;
    engine::Ref<engine::GameObject> keepMonsterButton;
    engine::Ref<engine::GameObject> createAndStartPlayingButton;
    engine::Ref<engine::GameObject> joystickInputPanel;
    engine::Ref<engine::GameObject> colorsPalette;
    engine::Ref<engine::RectTransform> colorSelectionOutline;
    engine::Ref<engine::GameObject> eraseButton;
    engine::Ref<engine::GameObject> riggingPanel;
    engine::Ref<engine::GameObject> markerPrefab;
    engine::Ref<engine::Transform> markersCanvas;
    engine::Ref<engine::GameObject> instructionsPanel;
    engine::Ref<engine::GameObject> vitruvianMan;
    engine::Ref<engine::Image> drawPanel;
    engine::Ref<engine::RectTransform> weaponDrawPanel;
    engine::Ref<engine::GameObject> premadeWeaponsPanel;
    engine::Ref<engine::GameObject> maskPanel;
    engine::Ref<engine::GameObject> topMask;
    engine::Ref<WeaponMaker> weaponMaker;
    engine::Ref<RiggingManager> riggingManager;
    engine::Ref<CharacterMaker> characterMaker;
    engine::Ref<engine::Camera> cam;


    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Pausing or resuming the application throws away the stroke in progress: no part, no ink back.
    void OnApplicationPause(bool paused) override;

    engine::Stopwatch& chrono() override { return chrono_; }

    // Called by the screen manager.
    void SetUpDrawZone();
    void BlockDrawPanel();
    void UnblockDrawPanel();

    void OnWeaponButtonPressed(const Weapon& selectedWeapon);
    // `selected` is the palette control the player chose (the event system's selection when null).
    void SetBrushColor(engine::MaterialPtr newMat, engine::Color selectedColor,
                       engine::GameObject* selected = nullptr);
    // Takes the colour of the chosen control's image.
    void SetBrushColor(engine::MaterialPtr newMat, engine::GameObject* selected = nullptr);
    bool GameIsOnDrawPhase() const { return currentGamePhase == GamePhase::DRAW_CHARACTER; }
    bool GameIsOnDrawWeaponPhase() const { return currentGamePhase == GamePhase::DRAW_WEAPON; }
    GamePhase CurrentPhase() const { return currentGamePhase; }
    // A stroke is under the finger; its line, or null between strokes.
    bool IsDrawing() const { return isDrawing; }
    const engine::LineRenderer* StrokeLine() const;
    // A part (or a ready-made weapon) of the current phase is there to go on with.
    bool IsSomethingDrawn() const { return isSomethingDrawn; }
    bool AwaitingFirstStroke() const override {
        return GameIsOnDrawPhase() && !IsSomethingDrawn() && !IsDrawing();
    }
    bool DrawingBlocked() const { return blockDrawing; }
    float UsedInk() const { return usedInk; }
    engine::Color SelectedColor() const { return currentSelectedColor; }

    // Bound to the draw screen's controls.
    void OnRigButtonPress();
    void OnDrawWeaponButtonPress();
    void CreateCharacter();
    void OnKeepMonsterButtonPress();
    void OnEraseButtonPress();
    void SetIsInsideMargins(bool isInside);
    void OnShowRiggingHelp();
    void CreateDragMarker(BodyPart bodyPart);
    void SetCurrentBodyPart(int32_t part, engine::GameObject* pressed = nullptr);

    // World point under a screen pixel at the depth where strokes of the current phase lie.
    engine::Vector3 DrawPosition(engine::Vector2 screenPoint) const;

private:
    void HideKeepMonsterButton();
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void SetupNextPhase();
    void SetPhaseControls();
    void SetUpPhase();
    void BringPreviousCharacterBack();
    void ApplyRig();
    void ResetInk();
    void StartStroke();
    void ExtendStroke();
    void FinishStroke();
    void DiscardStroke();
    void SendStartEvents();
    void SendPhaseTime(double seconds);
    std::string LevelTail() const;
    engine::Routine ToggleDrawingElements(bool activate, float delay);
    engine::Routine GrowBack(engine::Ref<engine::Transform> creature, engine::Vector3 scale);
    UIManager* Screens() const;

    // Run-time state.
    float usedInk = 0;
    bool blockDrawing = false;
    engine::Ref<engine::GameObject> brushDrawingClone;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Vector3 initdrawPos{0}, lastdrawPos{0}, drawPos{0};
    int32_t vertexCount = 0;
    bool startDraw = false;
    bool endDraw = false;
    bool isDrawing = false;
    engine::Ref<DrawPoint> currentDrawPoint;  // never set here: marker rigging ignores it
    bool isSomethingDrawn = false;
    bool riggingPhase = false;
    float currentVibrationTimer = 0;
    bool isInsideMargins = false;
    int32_t currentBodyPart = 0;
    engine::Color currentSelectedColor = engine::Color::Black();
    bool analyticsSent = false;
    GamePhase currentGamePhase = GamePhase::DRAW_CHARACTER;
    GamePhase lastPhase = GamePhase::DRAW_CHARACTER;
    bool reusingPreviousCharacter = false;
    bool keepButtonActivated = false;
    engine::MaterialPtr currentSelectedMaterial;
    engine::Ref<engine::GameObject> lastSelectedObject;
    float canvasDrawingZIncrement = 0;
    bool currentlyToogling = false;
    bool currentActivate = false;
    float distanceOffsetForWeaponPhase = 0;

    engine::NotCopied<engine::Stopwatch> chrono_;  // the running phase clock (a copy starts its own)
    engine::NotCopied<bool> chronoCreated_;
};

}  // namespace game
