#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/tween/Ease.h"
#include "game/creature/CourseWalk.h"
#include "game/level/LevelCollaborators.h"

namespace engine {
class Transform;
}

namespace game {

class StickmanDefender;

// Owns the creature: the defender template the player draws on, sending the finished creature into the
// level, walking it from the joystick, its death, the victory walk and keeping it for the next level.
// The game scene's singleton.
class CharacterManager : public engine::Behaviour, public engine::SceneSingleton<CharacterManager>, public LevelCharacters {
public:
    ENGINE_COMPONENT(CharacterManager)

    // Wired in the scene before the manager's object is activated (its creation makes the first template).
    bool invertControls = false;  // joystick input negated on both axes
    std::vector<engine::Ref<StickmanDefender>> defenderPrefabs;  // one is picked at random per drawing
    engine::Ref<engine::Transform> modelingZone;                 // where the template being drawn on lives
    engine::Ref<engine::Transform> spawnZone;                    // where the creature lands in the level
    engine::Ease jumpAnimation = engine::Ease::OutQuad;

    engine::Ref<StickmanDefender> currentDefender;        // the template being drawn on
    engine::Ref<StickmanDefender> currentGroundDefender;  // the creature in play, or none
    // Raised with the defender when it dies.
    engine::Event<StickmanDefender&> onStickmanDie;
    // Raised when a dead defender may still be saved: the scene shows the save-me offer.
    engine::Event<> onShowSaveMePopup;
    // Raised when the creature touches the ground after its jump (not for a kept one placed at once).
    engine::Event<StickmanDefender&> onDefenderLanded;
    // The creature kept from the previous level; survives scene reloads.
    static inline engine::Ref<StickmanDefender> previousDefender;
    bool alreadyShownSaveme = false;
    float speed = 5.0f;            // world units per second at full input
    // Size of the creature in the level against its size as drawn (1 = as drawn, > 0), reached during the
    // landing jump. The drawing is made a couple of metres from the camera, so as drawn the creature would
    // stand about a metre tall, half an enemy's height.
    float landingScale = 1.7f;
    // The creature's scale in the level: the modelling zone's world scale × landingScale.
    engine::Vector3 LandedScale() const;

    static constexpr float kJumpHeight = 3.0f;  // world units above the straight path
    static constexpr float kJumpSeconds = 1.0f;
    static constexpr float kSpinSeconds = 0.33333334f;  // per half turn; three half turns in all
    static constexpr int kSpinTurns = 3;
    static constexpr float kScreenBottomDepth = 4.5f;  // world units from the camera of the lowest walk line
    static constexpr float kVictoryWalkSeconds = 0.3f;
    static constexpr float kHealthBarGap = 0.1f;  // world units between the drawing's top and its bar
    static constexpr engine::Vector3 kParkingPlace{500, 500, 500};  // where a kept creature waits

    // How the creature walks the course: what stops it, and not its own shapes.
    static CourseWalk CreatureWalk();

    void Awake() override;
    void FixedUpdate() override;
    // After every Update, so a joystick value published this frame walks the creature this frame.
    void LateUpdate() override;

    // A fresh template, chosen at random from `defenderPrefabs`, under `modelingZone`.
    void NewDefender();
    // Fits the movement and hit colliders and the floating bar to the drawn shape.
    void AdjustBounds();
    // The joystick's value, each axis in -1 … 1.
    void Move(float x, float y);
    void Move(engine::Vector2 value) { Move(value.x, value.y); }
    void OnDefenderDie(StickmanDefender& defender);
    // Keeps the creature in play for the next level (after a win), or for the retry (after a loss: it
    // stands up again, whole).
    void SaveCurrentDefender() override;
    // Before a restart: the kept creature goes.
    void DestroyPreviousCharacter() override;
    void ToggleAttachPoints();
    // Whether the creature is still in the air on its way in: it takes no steps until it lands.
    bool IsLanding() const { return landing_; }
    // The joystick's value as the creature walks it, each axis in -1 … 1 (0 once input is ignored).
    engine::Vector2 Movement() const { return {horizontalMovement, verticalMovement}; }
    // Whether the defender may look for targets: the player is not steering and there is something to
    // shoot. Written every frame.
    bool DefenderMayAttack() const { return defenderMayAttack; }
    bool IsSteered() const { return startedMoving; }
    bool InputIgnored() const { return characterMovementDisable; }
    bool MovesByTransform() const { return moveByTransform; }
    // World box around the creature's drawn parts, as last fitted.
    const engine::Bounds& ReadjustedBounds() const { return readjustedBounds; }

    // LevelCharacters. The kept creature lands straight onto the spawn point.
    LevelFighter* SendCharacter(bool reusePrevious) override;
    void ShowCelebration(bool win) override;
    engine::GameObject* groundDefender() override;
    void SetMoveByTransform(bool value) override { moveByTransform = value; }
    // The save-me video was watched: the creature comes back, in a beam.
    void OnRewardSeen() override;

private:
    void StepDefender(StickmanDefender& defender, float deltaSeconds);
    void UpdateAttackState(StickmanDefender& defender, bool moving);
    void Land(engine::Ref<StickmanDefender> defender);
    engine::Routine EnableAnimatorNextFrame(engine::Ref<StickmanDefender> defender);
    engine::Routine StopVictoryWalk();
    engine::Connection defenderDeath_;
    // Run-time state.
    engine::Bounds readjustedBounds;
    bool characterMovementDisable = false;  // once set, input is ignored
    bool moveByTransform = false;           // it rides a bridge: placed directly, not through its body
    float horizontalMovement = 0;           // current input, -1 … 1, to the side
    float verticalMovement = 0;             // current input, -1 … 1, forward
    bool startedMoving = false;
    bool defenderMayAttack = false;
    // The landing and the walk in progress: a copy starts standing still.
    engine::NotCopied<bool> landing_;
    // The body reaches a walk step at the next physics step, and frames outnumber physics steps: a frame
    // without one walks on from the step still pending, or that frame's walk would be lost.
    engine::NotCopied<engine::Vector3> walkTarget_;
    engine::NotCopied<bool> walkPending_;
};

}  // namespace game
