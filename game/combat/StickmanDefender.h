#pragma once
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/Stickman.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class DrawPoint;
class GameManager;
class PlayerTarget;

// The player's creature: the defender skeleton that the drawn strokes hang on, and the fighter it becomes
// once sent. While the player does not steer it picks the closest target on screen and in reach, turns to
// it and throws its shot at each release of the shooting animation; a tap on an enemy fires an extra shot
// and makes it the preferred target for a while. Its death only deactivates it, so that it can be revived.
class StickmanDefender : public Stickman, public engine::AnimationEventReceiver {
public:
    ENGINE_COMPONENT(StickmanDefender)

    // Limb points in rigging order: head, torso, left arm, right leg, right arm, left leg. Set on the
    // template.
    std::vector<engine::Ref<DrawPoint>> attachPoints;
    // What the creature throws: the template's default, a picked-up weapon or the weapon drawn for it.
    engine::Ref<engine::GameObject> currentProjectile;
    bool hasWeapon = false;  // a drawn or ready-made weapon is in its hand
    engine::Ref<engine::Rigidbody> rb;
    bool hurtSequence = false;
    engine::Ref<engine::BoxCollider> selfCollider;  // its centre is where a shot without a weapon starts
    bool ableToAttack = false;                      // written by the character manager
    // The skeleton's own meshes (bones and head), set on the template: what "the defender's renderer"
    // means when the drawing is centred on it. Strokes hung on it are not among them.
    std::vector<engine::Ref<engine::MeshRenderer>> selfRenderers;
    float rotationSpeed = 5.0f;  // degrees per LookAtMoveDirection call (a fixed step, not per second)
    float shootForce = 5.0f;     // impulse of a shot along its unit direction
    float attackRange = 3.55f;   // world units
    engine::Ref<engine::BoxCollider> movementCollider;
    engine::Ref<engine::ParticleSystem> spinParticles;  // played by the revive
    float repelForce = 100.0f;                          // knock-back impulse of a blow
    engine::Ref<GameManager> gManager;
    float damagePanelApparitionPercentage = 0.2f;  // of maxHealth: the low-health overlay's threshold
    float overridenTargetNullificationCounter = 0.0f;         // seconds since the last tap on a target
    static constexpr float overridenTargetNullificationMaxTime = 2.0f;  // seconds a tapped target is kept
    engine::Ref<engine::Transform> overridenTarget;

    static constexpr float kTapRayLength = 30.0f;          // world units
    static constexpr float kDefaultShotScale = 0.12f;      // of the default projectile's own size
    static constexpr float kSplitShotDegrees = 34.0f;      // the outer shots of a split throw
    static constexpr float kWeaponHiddenSeconds = 0.15f;   // a thrown weapon is back in the hand after
    static constexpr float kWeaponRegrowSeconds = 0.2f;
    static constexpr float kKnockBackSeconds = 0.1f;

    void Awake() override;
    void Update() override;
    bool isCreature() const override { return true; }
    float attackReach() const override { return attackRange; }

    // The character manager's calls.
    void SendToPlayground();
    // Turns at most rotationSpeed degrees toward `lookPoint`; nothing when it is the defender's own position.
    void LookAtMoveDirection(engine::Vector3 lookPoint);
    // One targeting step: the tapped target while it lasts, else the closest enemy, else the closest player
    // target; turns to it and shoots while it is in reach.
    void FindObjectivesToAttack();
    // After a watched save-me video: back on its feet, spinning, unhurt for a second.
    void Revive();
    engine::Animator* GetAnimator();
    // Its floating bar, hidden while it is drawn on, comes on once it has landed.
    void ShowHealthBar();
    void HideHealthBar();

    // One shot at the current target (the shooting animation's release moment).
    void DoRangedAttack();
    // A tap's shot: the same, the weapon staying in the hand.
    void DoExtraAttack();
    // A tap through the pointer's position marks an enemy or a destroyable object as the preferred target.
    void ManualSelectTarget();

    // Closest enemy (or player target) in reach and on screen, or null. A closest one that is off screen
    // yields none, even with a farther one on screen.
    Stickman* GetClosestEnemy() const;
    PlayerTarget* GetClosestPlayerTarget() const;
    bool IsOutOfScreen(const engine::Transform& target) const;
    // Chooses the thrown piece and returns where the shot starts.
    engine::Vector3 SetProjectileAndGetPosition();

    // The target of the last targeting step, or null.
    engine::Transform* CurrentTarget() const;

    engine::Bounds SelfBounds() const;
    // Attach point `index` of the list, or null when it is missing.
    DrawPoint* AttachPoint(int index) const;
    // Shows or hides the debug marker on every attach point.
    void ToggleAttachPoints();

    void OnAnimationEvent(std::string_view name) override;

protected:
    void DisplayDamageEffects(engine::GameObject* attacker) override;
    // The character manager decides between the save-me offer and the loss.
    void ReportDeath() override;
    void RemoveAfterDeath() override;

private:
    friend struct ComponentCopies;  // the copies test sets run-time state to see that a copy keeps it

    void Shoot(bool hideWeapon);
    void UpdateDamagePanel();
    engine::Camera* ScreenCamera() const;
    engine::Routine KnockBack(engine::Vector3 attackerPosition);
    engine::Routine RestoreWeapon(engine::Ref<engine::GameObject> weapon);

    // Run-time state.
    engine::Ref<engine::Animator> animator;  // looked up on first use
    bool showingAttachPoints = false;
    engine::Ref<engine::Transform> currentTargetTransform;
    engine::Ref<engine::GameObject> throwingPiece;  // what the next shot copies
    bool showingDamagePanel = false;
};

}  // namespace game
