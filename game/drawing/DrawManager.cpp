/*
 * Runs the drawing screen: finger strokes become creature or weapon parts, and buttons move the
 * screen through drawing, rigging, weapon drawing and play. A button handler sets currentGamePhase
 * and calls SetupNextPhase, which reports the time of the phase just left, sets the common
 * controls and then prepares the new phase. Update turns touches into start and end flags, and a
 * stroke lives as a temporary line until FinishStroke hands it to the character or weapon maker.
 * Spent ink and isSomethingDrawn link the two halves, since most steps forward are refused while
 * nothing is drawn.
 */
#include "game/drawing/DrawManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AutoLocalizedText.h"
#include "framework/DbManager.h"
#include "framework/QuenbyUtilities.h"
#include "game/combat/StickmanDefender.h"
#include "game/creature/CharacterManager.h"
#include "game/creature/RiggingManager.h"
#include "game/drawing/CharacterMaker.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/Weapon.h"
#include "game/drawing/WeaponMaker.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/screens/UIManager.h"
#include "services/AnalyticsOrLog.h"
#include "services/BrannockSDK/Analytics.h"

namespace game {
namespace {

// In the player's language where the texts have it; the built-in text otherwise.
std::string InstructionText(DbManager* db, std::string_view key, std::string_view builtIn) {
    // The built-in text is used without a database, for an unknown key and for an empty
    // translation alike.
    std::string text = db && db->GetTextByKey(key) ? db->Localize(key) : std::string();
    return text.empty() ? std::string(builtIn) : text;
}

using engine::Log;
using engine::PlayerPrefs;
using engine::Vector3;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

LevelView* CurrentLevel() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->currentLevel.get() : nullptr;
}

// Without a current level the creature is drawn and, as the next helper has it, no weapon is.
bool LevelDrawsCharacter() {
    LevelView* level = CurrentLevel();
    return level ? level->drawCharacter : true;
}

bool LevelDrawsWeapon() {
    LevelView* level = CurrentLevel();
    return level ? level->drawWeapon : false;
}

int32_t FakeLevel() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->CurrentFakeLevelIndex() : 1;
}

int32_t TemplateIndex() {
    GameManager* gameManager = GameManager::get();
    return gameManager ? gameManager->CurrentLevelPrefabIndex() : 0;
}

}  // namespace

void DrawManager::Awake() {
    BecomeSingleton();
    // Any other answer leaves the draw mode as it was set up. In FREE mode SetupNextPhase rigs the
    // creature itself and passes over the rigging screen.
    if (DbManager* db = DbManager::get(); db && db->CheckRemoteSetting("Autorig_Enabled", "Yes"))
        currentDrawMode = DrawMode::FREE;
}

void DrawManager::Start() {
    // The game manager's camera is preferred, and the main camera serves when it gives none.
    if (GameManager* gameManager = GameManager::get()) cam = gameManager->mainCamera;
    if (!cam) cam = engine::Camera::main();
    currentSelectedColor = engine::Color::Black();
    currentSelectedMaterial = characterMaterial;
    reusingPreviousCharacter = static_cast<bool>(CharacterManager::previousDefender);
    if (characterMaker) {
        // Copied once, here: a width or scale changed on this object later does not reach the
        // character maker.
        characterMaker->tubeWidth = tubeWidth;
        characterMaker->drawScale = drawScale;
    }
}

void DrawManager::OnDestroy() {
    StopBeingSingleton();
}

UIManager* DrawManager::Screens() const { return UIManager::get(); }

// The ending shared by the analytics names. Without a game manager it is built from level 1 and
// template 0, so it ends in "_r0".
std::string DrawManager::LevelTail() const {
    return QuenbyUtilities::Zerotize(FakeLevel()) + "_r" + std::to_string(TemplateIndex());
}

void DrawManager::ResetInk() {
    usedInk = 0;
    if (UIManager* screens = Screens()) screens->ResetTintFill();
}

// ---- Phases -------------------------------------------------------------------------------------------

void DrawManager::SetUpDrawZone() {
    ResetInk();
    // Starting at the weapon takes all four conditions: the last game was not lost, the level
    // draws no creature, it does draw a weapon, and a kept creature exists.
    if (lostLastGame || LevelDrawsCharacter() || !LevelDrawsWeapon() || !reusingPreviousCharacter) {
        currentGamePhase = GamePhase::DRAW_CHARACTER;
    } else {
        currentGamePhase = GamePhase::DRAW_WEAPON;
        lastPhase = GamePhase::DRAW_WEAPON;
        BringPreviousCharacterBack();
    }
    SetupNextPhase();
}

void DrawManager::BringPreviousCharacterBack() {
    CharacterManager* characters = CharacterManager::get();
    StickmanDefender* previous = CharacterManager::previousDefender.get();
    if (!characters || !previous) return;
    engine::Transform& creature = previous->transform();
    auto* animator = previous->GetComponent<engine::Animator>();
    if (animator) animator->SetBool("IsVictory", false);
    // Back at the drawing's size: the creature left the draw zone at its size in play.
    Vector3 scale = creature.localScale();
    // The kept creature takes over the current one's parent, rotation, position and scale. All of
    // these must be read before that creature is destroyed.
    if (StickmanDefender* current = characters->currentDefender.get()) {
        const engine::Transform& from = current->transform();
        creature.SetParent(from.parent(), true);
        creature.SetRotation(from.rotation());
        Vector3 local = from.localPosition();
        // Only the depth is fixed; x and y come from the creature being replaced.
        local.z = -0.07f;
        creature.SetLocalPosition(local);
        scale = from.localScale();
        engine::Destroy(&current->gameObject());
    }
    characters->currentDefender = previous;
    if (animator) {
        animator->SetBool("IsShooting", false);
        animator->SetBool("IsWalking", false);
    }
    previous->HideHealthBar();
    // The old weapon goes, leaving the hand free for the one about to be drawn. The flag is
    // cleared only after this test has used it.
    if (previous->hasWeapon && previous->currentProjectile)
        engine::Destroy(previous->currentProjectile.get());
    previous->currentProjectile = nullptr;
    previous->hasWeapon = false;
    // The creature is now the current one, so SetUpPhase no longer finds a kept creature to offer.
    CharacterManager::previousDefender = nullptr;
    creature.SetLocalScale(Vector3(0));
    StartCoroutine(GrowBack(&creature, scale));
    if (drawPanel) drawPanel->raycastTarget = false;
}

engine::Routine DrawManager::GrowBack(engine::Ref<engine::Transform> creature, Vector3 scale) {
    co_await engine::WaitForSeconds{monsterApparitionDelay};
    // The reference is tested after the wait because the creature may have been destroyed
    // meanwhile.
    if (creature) engine::TweenScale(*creature, scale, 0.5f);
}

void DrawManager::SendPhaseTime(double seconds) {
    // Times of 90 seconds or more and levels above 40 are left out of the figures.
    if (seconds >= 90.0 || FakeLevel() > 40) return;
    // lastPhase must still name the phase that ended, so SetupNextPhase calls this before updating
    // it.
    const std::string phase = AnalyticsPhaseName(lastPhase);
    BrannockSDK::Analytics::CustomEvent("GlobalTimeSpent:" + phase, static_cast<float>(seconds));
    BrannockSDK::Analytics::CustomEvent("TimeSpent:" + phase + ":Level_" + LevelTail(),
                                        static_cast<float>(seconds));
}

// Expects currentGamePhase to be set by the caller. The first run has no earlier phase to report
// and only prepares the stopwatch.
void DrawManager::SetupNextPhase() {
    if (chronoCreated_) {
        chrono_->Stop();
        SendPhaseTime(chrono_->elapsedSeconds());
    } else {
        chrono_->Reset();
        chronoCreated_ = true;
    }
    lastPhase = currentGamePhase;
    // The creature-drawing phase is timed from its first stroke instead.
    if (currentGamePhase != GamePhase::DRAW_CHARACTER) chrono_->Restart();
    Log::Info("Phase: " + PhaseName(currentGamePhase));

    // The nested handler calls this method again, but with the weapon or playing phase, so this
    // branch is not entered twice. Both handlers need something drawn, which OnRigButtonPress has
    // checked.
    if (currentDrawMode == DrawMode::FREE && currentGamePhase == GamePhase::RIGGING) {
        Log::Info("Phase: AUTORIG");
        if (riggingManager && characterMaker) {
            riggingManager->DoAutoRigging(*characterMaker);
            OnCreatureRigged.Invoke();
        }
        // Each handler moves on to its own phase; this run then sets up the phase now current once more.
        if (LevelDrawsWeapon()) {
            OnDrawWeaponButtonPress();
        } else {
            CreateCharacter();
        }
    }
    SetPhaseControls();
    SetUpPhase();
}

void DrawManager::SetPhaseControls() {
    const GamePhase phase = currentGamePhase;
    const bool drawing = phase == GamePhase::DRAW_CHARACTER || phase == GamePhase::DRAW_WEAPON;
    Show(goToRiggingButton, phase == GamePhase::DRAW_CHARACTER);
    Show(colorsPalette, drawing);
    Show(instructionsPanel, drawing);
    // These three start hidden in every phase. SetUpPhase runs afterwards and shows the ones its
    // phase needs, so the two calls cannot be swapped.
    Show(createAndStartPlayingButton, false);
    Show(keepMonsterButton, false);
    Show(eraseButton, false);
    Show(riggingPanel, phase == GamePhase::RIGGING);
    if (weaponDrawPanel) weaponDrawPanel->gameObject().SetActive(phase == GamePhase::DRAW_WEAPON);
    Show(maskPanel, phase == GamePhase::DRAW_WEAPON);
}

void DrawManager::SetUpPhase() {
    switch (currentGamePhase) {
        case GamePhase::DRAW_CHARACTER: {
            StickmanDefender* previous = CharacterManager::previousDefender.get();
            // After a loss the creature that lost is offered, whatever the level draws.
            if (previous && (LevelDrawsCharacter() || lostLastGame)) {
                if (previewCam) {
                    previewCam->SetActive(true);
                    previewCam->transform().SetPosition(previous->transform().position() +
                                                        engine::vec3::forward * 0.8f +
                                                        engine::vec3::up * 0.55f);
                }
                Show(keepMonsterButton, true);
            }
            Show(eraseButton, true);
            break;
        }
        case GamePhase::DRAW_WEAPON: {
            if (riggingManager) riggingManager->HideRiggingTutorial();
            Show(createAndStartPlayingButton, true);
            Show(goToDrawWeaponButton, false);
            if (dotLineImage && straightLineSprite) {
                dotLineImage->gameObject().SetActive(true);
                dotLineImage->sprite = straightLineSprite;
            }
            // May be null: the title then uses its built-in text and the start level below is 0.
            DbManager* db = DbManager::get();
            if (instructionsPanel)
                if (auto* text = instructionsPanel->GetComponentInChildren<engine::Text>()) {
                    text->text = InstructionText(db, "DRAW_YOUR_WEAPON", "画出你的武器");
                    // Its localiser would put the creature's title back when the screen first shows.
                    if (auto* localised = text->GetComponent<AutoLocalizedText>())
                        localised->SetLocalizedKey("DRAW_YOUR_WEAPON");
                }
            // With a setting of 5, level 4 only hides the top mask, while level 5 shows the
            // ready-made weapons and resizes the draw panel and palette to make room. The default
            // of 0 shows them from the start.
            const int premadeStart = db ? db->GetIntRemoteSetting("Premade_Weapons_Start_Level", 0) : 0;
            if (FakeLevel() < premadeStart) {
                Show(topMask, false);
            } else {
                Show(premadeWeaponsPanel, true);
                for (engine::GameObject* panel :
                     {drawPanel ? &drawPanel->gameObject() : nullptr, colorsPalette.get()}) {
                    if (!panel) continue;
                    if (auto* rect = panel->GetComponent<engine::RectTransform>())
                        rect->SetSizeWithCurrentAnchors(1, drawPanelSizeOnWeapon);
                }
            }
            Show(eraseButton, true);
            // The weapon begins with full ink, whatever the creature used up.
            ResetInk();
            for (engine::Transform* container : {modelContainer.get(), bodyMakingContainer.get()})
                if (container) engine::TweenLocalMoveX(*container, -0.4f, 0.25f);
            if (characterMaker) characterMaker->DisplaceCharacterBounds();
            if (drawPanel) {
                drawPanel->color = drawPanelColorOnWeaponDraw;
                drawPanel->raycastTarget = false;
            }
            Show(vitruvianMan, false);
            break;
        }
        case GamePhase::RIGGING:
            // Exactly one way on is offered: straight to play, or to the weapon when the level
            // draws one.
            Show(createAndStartPlayingButton, !LevelDrawsWeapon());
            Show(goToDrawWeaponButton, LevelDrawsWeapon());
            break;
        case GamePhase::PLAYING:
            if (riggingManager) riggingManager->HideRiggingTutorial();
            break;
    }
}

// ---- Buttons -------------------------------------------------------------------------------------------

void DrawManager::OnRigButtonPress() {
    // With nothing drawn there is nothing to rig, so the press is ignored.
    if (!isSomethingDrawn) return;
    currentGamePhase = GamePhase::RIGGING;
    SetupNextPhase();
    // SetupNextPhase has already gone past rigging to the weapon or to play, so the rigging screen
    // below must not be set up.
    if (currentDrawMode == DrawMode::FREE) return;
    // A missing entry counts as the first session. "NO" is stored at once, so later sessions skip
    // the tutorial.
    if (PlayerPrefs::GetString(IS_FIRST_SESSION, "YES") == "YES") {
        if (riggingManager && tutorialPanel) riggingManager->ShowRiggingTutorial(tutorialPanel.get());
        PlayerPrefs::SetString(IS_FIRST_SESSION, "NO");
    }
    // Makes Update ignore touches, so placing markers draws no strokes, until
    // OnDrawWeaponButtonPress clears it.
    riggingPhase = true;
    UIManager* screens = Screens();
    if (screens) screens->OnRiggingPhase();
    if (characterMaker) characterMaker->MakeCharacterTransparent();
    if (screens && screens->tintLimitPanel) screens->tintLimitPanel->SetActive(false);
    if (screens) screens->OnCharacterDrawn();
}

void DrawManager::ApplyRig() {
    if (!engine::Wired(*this, "riggingManager", riggingManager) ||
        !engine::Wired(*this, "characterMaker", characterMaker))
        return;
    // Markers placed by the player decide which part is which; with none placed the automatic
    // rigging takes over.
    if (!riggingManager->GetBodyMarkers().empty()) {
        riggingManager->AssignPartsToCharacter(currentDrawPoint.get());
        characterMaker->MakeCharacterOpaque(keepRigColor);
    } else {
        riggingManager->DoAutoRigging(*characterMaker);
    }
    OnCreatureRigged.Invoke();
}

void DrawManager::OnDrawWeaponButtonPress() {
    if (!isSomethingDrawn) return;
    // Strokes are read again from here on, now for the weapon.
    riggingPhase = false;
    currentGamePhase = GamePhase::DRAW_WEAPON;
    // The parts are assigned before SetupNextPhase shifts the containers and the creature's bounds
    // for the weapon phase.
    if (currentDrawMode == DrawMode::RIGGING) ApplyRig();
    SetupNextPhase();
}

void DrawManager::CreateCharacter() {
    // A kept creature comes back with nothing drawn: FIGHT! takes the weapon the row shows first.
    if (!isSomethingDrawn && currentGamePhase == GamePhase::DRAW_WEAPON) OnWeaponMissing.Invoke();
    // Tested again because a listener of OnWeaponMissing may have picked a weapon through
    // OnWeaponButtonPressed, which marks something as drawn.
    if (!isSomethingDrawn) return;
    // Once a weapon exists, a newly drawn creature was rigged by OnDrawWeaponButtonPress on the
    // way into the weapon phase, so the rig is not applied again.
    if (currentDrawMode == DrawMode::RIGGING && !(weaponMaker && weaponMaker->IsWeaponCreated())) ApplyRig();
    currentGamePhase = GamePhase::PLAYING;
    SetupNextPhase();
    OnPlayStarted.Invoke();
    Show(joystickInputPanel, true);
    ResetInk();
    if (UIManager* screens = Screens()) screens->ShowDrawZone(false);
    if (GameManager* level = GameManager::get()) level->SendCreature(false);
    if (weaponMaker) {
        // The in-game rotation and scale are local values, so they are set before the weapon hangs
        // on an arm; afterwards they would be relative to that arm.
        weaponMaker->AdjustCurrent3DWeapon();
        if (weaponMaker->IsWeaponCreated() && characterMaker) weaponMaker->AssignWeaponToArm(*characterMaker);
    }
}

void DrawManager::OnKeepMonsterButtonPress() {
    BrannockSDK::Analytics::CustomEvent("KeepMonster:Level_" + LevelTail(), 0);
    // Must run while the phase is still DRAW_CHARACTER, because only then does erasing also remove
    // the creature strokes drawn so far.
    OnEraseButtonPress();
    currentGamePhase = GamePhase::PLAYING;
    SetupNextPhase();
    OnPlayStarted.Invoke();
    Show(previewCam, false);
    Show(joystickInputPanel, true);
    if (UIManager* screens = Screens()) screens->ShowDrawZone(false);
    // True sends the kept creature, where CreateCharacter passes false for the one just drawn.
    if (GameManager* level = GameManager::get()) level->SendCreature(true);
}

void DrawManager::OnEraseButtonPress() {
    Log::Info("Erasing");
    // Outside the creature phase only the weapon is erased and the creature stays.
    if (currentGamePhase == GamePhase::DRAW_CHARACTER) {
        Log::Info("Erasing2");
        if (characterMaker) characterMaker->EraseCharacter();
    }
    // Until a new stroke is made or a weapon chosen, the buttons that need a drawing do nothing.
    isSomethingDrawn = false;
    ResetInk();
    if (weaponMaker) weaponMaker->DestroyCurrentWeapon();
}

void DrawManager::OnWeaponButtonPressed(const Weapon& selectedWeapon) {
    if (!weaponMaker) return;
    Vector3 position = cam ? cam->transform().position() : Vector3(0);
    if (weaponDrawPanel && cam) {
        const engine::Rect rect = weaponDrawPanel->screenRect();
        const engine::Vector2 centre = rect.center();
        // The middle of the weapon panel, at the depth weapon strokes use before any colour change
        // has moved them nearer. Without the panel the camera's own position is used.
        position = cam->ScreenToWorldPoint({centre.x, centre.y, drawLineDistance - weaponDrawOffset});
    }
    weaponMaker->Instantiate3DWeapon(selectedWeapon, position);
    // A chosen weapon counts as a drawing, which is what lets CreateCharacter go on for a kept
    // creature.
    isSomethingDrawn = true;
}

void DrawManager::SetBrushColor(engine::MaterialPtr newMat, engine::Color selectedColor,
                                engine::GameObject* selected) {
    if (!selected) selected = engine::EventSystem::current().currentSelectedGameObject();
    // Each change of colour brings later strokes 0.015 nearer the camera, so they lie over the
    // earlier ones; after three changes they are 0.045 nearer. Pressing the same colour again, or
    // choosing before the first stroke, changes nothing.
    if (isSomethingDrawn && selected != lastSelectedObject.get()) canvasDrawingZIncrement += 0.015f;
    currentSelectedMaterial = std::move(newMat);
    currentSelectedColor = selectedColor;
    lastSelectedObject = selected;
    if (colorSelectionOutline && selected)
        if (auto* rect = selected->GetComponent<engine::RectTransform>())
            colorSelectionOutline->SetPosition(rect->position());
}

void DrawManager::SetBrushColor(engine::MaterialPtr newMat, engine::GameObject* selected) {
    if (!selected) selected = engine::EventSystem::current().currentSelectedGameObject();
    const auto* image = selected ? selected->GetComponent<engine::Image>() : nullptr;
    // The colour comes from the pressed button's image; without an image the current colour stays
    // and only the material changes.
    SetBrushColor(std::move(newMat), image ? image->color : currentSelectedColor, selected);
}

void DrawManager::OnShowRiggingHelp() {
    if (riggingManager && tutorialPanel) riggingManager->ShowRiggingTutorial(tutorialPanel.get());
}

void DrawManager::CreateDragMarker(BodyPart bodyPart) {
    if (riggingManager && markersCanvas) riggingManager->CreateDragMarker(bodyPart, markersCanvas.get());
}

void DrawManager::SetCurrentBodyPart(int32_t part, engine::GameObject* pressed) {
    currentBodyPart = part;
    if (!pressed) pressed = engine::EventSystem::current().currentSelectedGameObject();
    if (drawPanelBackground && pressed)
        if (const auto* image = pressed->GetComponent<engine::Image>())
            drawPanelBackground->color = image->color;
}

// ---- Showing and hiding the drawing while a menu is open -------------------------------------------------

void DrawManager::BlockDrawPanel() {
    // Stops Update from starting, extending or ending strokes while the menu is open.
    blockDrawing = true;
    Show(tutorialPanel, false);
    StartCoroutine(ToggleDrawingElements(false, 0));
    if (Shown(keepMonsterButton)) {
        // Tells UnblockDrawPanel to bring the button back.
        keepButtonActivated = true;
        keepMonsterButton->SetActive(false);
    }
}

void DrawManager::UnblockDrawPanel() {
    blockDrawing = false;
    StartCoroutine(ToggleDrawingElements(true, 0.25f));
    if (keepButtonActivated) Show(keepMonsterButton, true);
}

engine::Routine DrawManager::ToggleDrawingElements(bool activate, float delay) {
    // Stored before the test below, so a call made during the wait still counts. Blocking and
    // unblocking within one frame leaves a single toggle, which then shows everything.
    currentActivate = activate;
    // The waiting toggle applies the newest value.
    if (currentlyToogling) co_return;
    currentlyToogling = true;
    if (delay > 0) {
        co_await engine::WaitForSeconds{delay};
    } else {
        co_await engine::NextFrame{};
    }
    // Read after the wait, not taken from `activate`, which may be out of date by now.
    const bool show = currentActivate;
    if (weaponMaker) {
        if (Weapon* premade = weaponMaker->GetCurrent3DWeapon()) premade->gameObject().SetActive(show);
        // Often the same object as the ready-made weapon above; setting the same state twice
        // changes nothing.
        if (engine::GameObject* weapon = weaponMaker->GetCurrentWeapon()) weapon->SetActive(show);
    }
    if (characterMaker)
        if (const CharacterMaker::PartList* parts = characterMaker->GetMonsterParts())
            for (const auto& part : *parts)
                if (part) part->gameObject().SetActive(show);
    if (CharacterManager* characters = CharacterManager::get()) {
        for (StickmanDefender* defender :
             {characters->currentDefender.get(), characters->currentGroundDefender.get()})
            if (defender) defender->gameObject().SetActive(show);
    }
    currentlyToogling = false;
}

// ---- Strokes -------------------------------------------------------------------------------------------

void DrawManager::Update() {
    // A paused game and the rigging screen both leave touches unread.
    if (engine::Time::timeScale() == 0 || riggingPhase) return;
    const int touches = engine::Input::touchCount();
    if (touches > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // A stroke can begin only on a touch that starts inside the margins; a finger sliding in
        // from outside draws nothing.
        if (touch.phase == engine::TouchPhase::Began && isInsideMargins) {
            startDraw = true;
            endDraw = false;
        } else {
            // startDraw lasts for the touch's first frame only, so a stroke that ends early is not
            // restarted by the same finger.
            startDraw = false;
        }
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            endDraw = true;
    } else if (isDrawing) {
        // The finger is gone without a release (focus lost, input reset): the stroke ends where it is.
        endDraw = true;
    }
    // Comes after the flags are updated, so a touch that began under an open menu has lost its
    // start flag by its next frame and draws nothing once the menu closes.
    if (blockDrawing) return;
    if (startDraw && !isDrawing) StartStroke();
    if (endDraw) {
        // A release without a stroke, as after one that ran out of ink, has nothing to finish.
        if (!isDrawing) return;
        FinishStroke();
        return;
    }
    if (isDrawing && brushDrawingClone) ExtendStroke();
}

Vector3 DrawManager::DrawPosition(engine::Vector2 screenPoint) const {
    if (!cam) return Vector3(0);
    // Smaller is nearer the camera: a distance of 2, a weapon offset of 0.3 and two colour changes
    // give 2 - 0.3 - 0.03 = 1.67.
    const float depth = drawLineDistance - distanceOffsetForWeaponPhase - canvasDrawingZIncrement;
    return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
}

void DrawManager::SendStartEvents() {
    const std::string tail = LevelTail();
    // The unique start is sent only when the level template differs from the last one stored, so
    // replaying the same level does not repeat it. With nothing stored, -1 stands in and the start
    // is sent.
    if (TemplateIndex() != PlayerPrefs::GetInt(LAST_LEVEL, -1)) {
        if (AnalyticsOrLog::Enabled()) {
            BrannockSDK::Analytics::CustomEvent("UniqueStart_Level_" + tail, 0);
        } else {
            Log::Info("<b>GA</b> UniqueStart_Level_" + tail);
        }
        PlayerPrefs::SetInt(LAST_LEVEL, TemplateIndex());
    }
    AnalyticsOrLog::LevelStarted("Level_" + tail);
}

void DrawManager::StartStroke() {
    if (!engine::Wired(*this, "cam", cam) || !engine::Wired(*this, "linePrefab", linePrefab)) return;
    const bool drawingCharacter = currentGamePhase == GamePhase::DRAW_CHARACTER;
    // Done once, at the first stroke. When that stroke draws a creature it also ends the reuse of
    // the kept one and starts the creature phase's clock.
    if (!analyticsSent) {
        if (drawingCharacter) reusingPreviousCharacter = false;
        SendStartEvents();
        analyticsSent = true;
        if (drawingCharacter) chrono_->Restart();
    }
    distanceOffsetForWeaponPhase = drawingCharacter ? 0.0f : weaponDrawOffset;
    initdrawPos = DrawPosition(engine::Input::mousePosition());
    // Placed at the first point and turned like the camera, as a child of it, so the line stays
    // put on the screen.
    engine::GameObject* line =
        engine::Instantiate(*linePrefab, initdrawPos, cam->transform().rotation(), &cam->transform());
    if (!line) return;
    brushDrawingClone = line;
    lineRenderer = line->GetComponent<engine::LineRenderer>();
    if (!lineRenderer) lineRenderer = line->AddComponent<engine::LineRenderer>();
    // Points are kept relative to the line object, which is why the first is zero and why the
    // weapon maker can use them as local points.
    lineRenderer->useWorldSpace = false;
    lineRenderer->SetPositions({Vector3(0)});
    lineRenderer->startColor = lineRenderer->endColor = currentSelectedColor;
    lastdrawPos = initdrawPos;
    // Must match the points in the line, as ExtendStroke adds the next one at this index.
    vertexCount = 1;
    currentVibrationTimer = 0;
    isDrawing = true;
}

void DrawManager::ExtendStroke() {
    drawPos = DrawPosition(engine::Input::mousePosition());
    currentVibrationTimer += engine::Time::unscaledDeltaTime();
    if (currentVibrationTimer >= vibrationInterval) {
        engine::Haptics::Play(engine::HapticType::Light);
        currentVibrationTimer = 0;
    }
    // Measured in x and y only, from the last point added rather than from the last frame.
    const float d = glm::length(engine::Vector2(drawPos.x - lastdrawPos.x, drawPos.y - lastdrawPos.y));
    // Slow movement is not lost: three steps of 0.0004 reach 0.0012 from the last point, and the
    // third adds a new one. Below the threshold neither ink nor points are spent.
    if (d >= 0.001f && lineRenderer) {
        ++vertexCount;
        lineRenderer->SetPositionCount(vertexCount);
        lineRenderer->SetPosition(vertexCount - 1,
                                  brushDrawingClone->transform().InverseTransformPoint(drawPos));
        lineRenderer->startWidth =
            currentGamePhase == GamePhase::DRAW_CHARACTER ? strokeWidth : strokeWidth * 0.5f;
        lineRenderer->endWidth = strokeWidth * 0.5f;
        if (lineMaterial && lineRenderer->sharedMaterial() != lineMaterial)
            lineRenderer->SetSharedMaterial(lineMaterial);
        lastdrawPos = drawPos;
        // Ink follows the length drawn, not the number of points or frames: a move of 0.05 at 10
        // per unit costs 0.5.
        usedInk += d * inkPerNode;
        if (UIManager* screens = Screens()) screens->SetTintFill(inkLimit - usedInk, inkLimit);
        OnStrokeMoved.Invoke(d);
    }
    // Also tested when no point was added, so a stroke begun with the ink already gone ends in the
    // same frame, too short to make a part.
    if (!isInsideMargins || usedInk >= inkLimit) {
        if (usedInk >= inkLimit) OnInkRanOut.Invoke();
        endDraw = true;
        FinishStroke();
    }
}

void DrawManager::SetIsInsideMargins(bool isInside) {
    isInsideMargins = isInside;
    // Finishes at once instead of waiting for Update, and keeps what was drawn up to the edge.
    if (!isInside && isDrawing && !endDraw) {
        endDraw = true;
        FinishStroke();
    }
}

void DrawManager::HideKeepMonsterButton() {
    if (!Shown(keepMonsterButton)) return;
    // The callback holds its own reference and tests it, since the button may be gone before the
    // shrinking ends 0.2 seconds later.
    engine::Ref<engine::GameObject> button = keepMonsterButton;
    engine::TweenScale(keepMonsterButton->transform(), 0.0f, 0.2f).OnComplete([button] {
        if (button) button->SetActive(false);
    });
}

void DrawManager::FinishStroke() {
    isDrawing = false;
    if (brushDrawingClone && lineRenderer) {
        // A tap (two points or fewer) makes no part; its ink stays spent.
        if (lineRenderer->positionCount() > 2) {
            if (currentGamePhase == GamePhase::DRAW_CHARACTER) {
                if (characterMaker)
                    characterMaker->AddCharacterPart(*lineRenderer, currentSelectedMaterial,
                                                     bodyMakingContainer.get());
                // A new creature has begun: the kept one is no longer on offer. A stray tap begins none.
                HideKeepMonsterButton();
            } else if (weaponMaker) {
                weaponMaker->AddWeaponPart(*lineRenderer, currentSelectedMaterial, bodyMakingContainer.get());
            }
            // Set for either kind of stroke, and only when it was long enough to be handed over.
            isSomethingDrawn = true;
        }
    }
    // Last, because it destroys the line the makers have just read.
    DiscardStroke();
}

// Used alone it drops the stroke without making a part, and the ink it took stays spent. It may be
// called with no stroke under way.
void DrawManager::DiscardStroke() {
    isDrawing = false;
    if (brushDrawingClone) engine::Destroy(brushDrawingClone.get());
    brushDrawingClone = nullptr;
    lineRenderer = nullptr;
    endDraw = false;
}

// Runs on pausing and on resuming alike, so an interrupted stroke is dropped rather than continued
// from a finger that may have moved.
void DrawManager::OnApplicationPause(bool) { DiscardStroke(); }

// Null when no stroke is under way.
const engine::LineRenderer* DrawManager::StrokeLine() const { return lineRenderer.get(); }

}  // namespace game
