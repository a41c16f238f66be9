/*
 * Runs the creature through a level: a template is instantiated to be drawn on, sent jumping to
 * the spawn point, fitted with colliders, walked, and finally parked for reuse or destroyed.
 * `SendCharacter` moves `currentDefender` (or the kept `previousDefender`) into
 * `currentGroundDefender`, which the walking, death, reward and victory code then works on.
 * Joystick values are stored by `Move` and consumed in `LateUpdate`, which holds off while
 * `landing_` is set. `FixedUpdate` clears the pending walk step, so the two callbacks share
 * `walkPending_` and `walkTarget_`. `previousDefender` is static and its object is marked to
 * survive scene loads, which is how a creature reaches the next scene's manager.
 */
#include "game/creature/CharacterManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BlobShadow.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "framework/QuenbyUtilities.h"
#include "game/combat/EnemyWaves.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/screens/FxManager.h"
#include "services/MaxAdsManager.h"
#include "services/ServicesManager.h"

namespace game {
namespace {

engine::Animator* AnimatorOf(StickmanDefender& defender) { return defender.GetComponent<engine::Animator>(); }

// False as well when either manager is absent, so a death then ends the game instead of offering a
// rescue.
bool RewardedVideoReady() {
    ServicesManager* services = ServicesManager::get();
    MaxAdsManager* ads = services ? services->adsManager.get() : nullptr;
    return ads && ads->IsRewardedReady();
}

// The drawn parts (and a drawn weapon): every mesh of the creature but the skeleton's own, the attach-point
// markers and the shadow.
std::vector<engine::MeshRenderer*> DrawnRenderers(StickmanDefender& defender) {
    std::vector<engine::MeshRenderer*> drawn;
    // `true` takes in inactive children too, so a part that is switched off at this moment still
    // counts. The marker and shadow tests look at the mesh's own object, whereas the health bar is
    // excluded with its whole subtree.
    for (engine::MeshRenderer* renderer :
         defender.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        engine::GameObject& object = renderer->gameObject();
        if (object.GetComponent<DrawPoint>() || object.GetComponent<engine::BlobShadow>()) continue;
        if (defender.healthBarController &&
            object.transform().IsChildOf(defender.healthBarController->transform()))
            continue;
        // Compared by pointer, so a mesh added to the skeleton has to be listed in
        // `selfRenderers`, or it is treated as drawn and widens the fitted boxes.
        const bool skeleton = std::any_of(defender.selfRenderers.begin(), defender.selfRenderers.end(),
                                          [&](const auto& own) { return own.get() == renderer; });
        if (!skeleton) drawn.push_back(renderer);
    }
    return drawn;
}

// The creature in play shows through whatever steps between it and the camera, as a bright blue shape
// no enemy or wall wears.
constexpr engine::Color SEEN_THROUGH{0.3f, 0.6f, 1.0f, 0.75f};

void ShowThroughOccluders(StickmanDefender& defender) {
    for (engine::MeshRenderer* renderer : DrawnRenderers(defender)) renderer->occludedColor = SEEN_THROUGH;
    // `DrawnRenderers` leaves the skeleton out, so its meshes get the colour here; entries of
    // `selfRenderers` may be null.
    for (const auto& own : defender.selfRenderers)
        if (own) own->occludedColor = SEEN_THROUGH;
}

}  // namespace

// The layer number becomes a one-bit mask, for example layer 9 gives 512, and `CourseWalk` removes
// that bit from its probes. Without it the probes would also meet shapes on that layer that are
// not children of the walking body.
CourseWalk CharacterManager::CreatureWalk() {
    return {.ownLayers = 1u << MonsterBodyPart::MainCharacterLayer()};
}

void CharacterManager::Awake() {
    BecomeSingleton();
    NewDefender();
    defenderDeath_ =
        onStickmanDie.AddListener([this](StickmanDefender& defender) { OnDefenderDie(defender); });
    // A kept creature still faces the way it last walked; it is straightened before this scene
    // shows or sends it.
    if (previousDefender) previousDefender->transform().SetRotation(engine::kIdentity);
}

// With no templates, or an empty slot drawn, it returns early and `currentDefender` stays as it
// was. The former template is not destroyed here; callers deal with it first.
void CharacterManager::NewDefender() {
    if (defenderPrefabs.empty()) {
        engine::Log::Warning("CharacterManager: no defender template");
        return;
    }
    const auto& chosen = defenderPrefabs[engine::Random::Range(0, static_cast<int>(defenderPrefabs.size()))];
    if (!chosen) return;
    currentDefender = engine::Instantiate(*chosen, modelingZone.get());
}

// Returns the creature now in play, or null when there was none. A reused creature is placed at
// once and keeps its scale and fitted colliders; a fresh one jumps, spins, grows and is fitted.
// `previousDefender` stays set after a reuse, so it then names the same creature as
// `currentGroundDefender`.
LevelFighter* CharacterManager::SendCharacter(bool reusePrevious) {
    StickmanDefender* ground = nullptr;
    if (reusePrevious) {
        if (currentDefender) engine::Destroy(&currentDefender->gameObject());
        ground = previousDefender.get();
        if (ground) {
            ground->ResetHealth();
            ground->ShowHealthBar();
        }
    } else {
        ground = currentDefender.get();
        if (previousDefender) engine::Destroy(&previousDefender->gameObject());
        previousDefender = nullptr;
    }
    // The bridge that carried an earlier creature carries nothing now.
    moveByTransform = false;
    // A step left pending by the earlier creature would otherwise make the new one start walking
    // from that creature's target.
    walkPending_ = false;
    horizontalMovement = verticalMovement = 0;
    startedMoving = false;
    currentGroundDefender = ground;
    if (!ground) {
        engine::Log::Warning("CharacterManager: no creature to send");
        // The reuse branch has already destroyed the template, so a new one is made even though
        // nothing is sent.
        NewDefender();
        return nullptr;
    }

    engine::Transform& t = ground->transform();
    // Detached with its world pose kept. As a root its local scale equals its world scale, which
    // is what `LandedScale` supplies.
    t.SetParent(nullptr, true);
    if (!spawnZone) engine::Log::Warning("CharacterManager: no spawn zone, the creature lands at the origin");
    const engine::Vector3 spawn = spawnZone ? spawnZone->position() : engine::vec3::zero;
    engine::Ref<StickmanDefender> sent = ground;
    if (reusePrevious) {
        t.SetEulerAngles({0, 0, 0});
        t.SetPosition(spawn);
        landing_ = false;
    } else {
        t.SetEulerAngles({0, 180, 0});
        landing_ = true;
        engine::TweenJump(t, spawn, kJumpHeight, 1, kJumpSeconds).SetEase(jumpAnimation);
        OnCreatureJumped.Invoke();
        engine::TweenScale(t, LandedScale(), kJumpSeconds).SetEase(engine::Ease::OutQuad);
        // Three half turns of a third of a second fill the one-second jump, so the end of the spin
        // serves as the landing. The yaw goes from 180 to 180 + 3 × 180 = 720 degrees, the same
        // heading as the 0 given to a reused creature. Changing the turns or their length without
        // `kJumpSeconds` moves `Land` away from touchdown.
        engine::TweenRotate(t, {0, 180, 0}, kSpinSeconds, engine::RotateMode::WorldAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(kSpinTurns, engine::LoopType::Incremental)
            .OnComplete([self = engine::Ref<CharacterManager>(this), sent] {
                if (self) self->Land(sent);
            });
    }

    ground->SendToPlayground();
    ShowThroughOccluders(*ground);
    // In the air the jump places it; the body takes over on landing.
    if (landing_ && ground->rb) ground->rb->SetIsKinematic(true);
    if (auto* animator = AnimatorOf(*ground)) animator->SetEnabled(false);
    // Needs `currentGroundDefender` to be set already, since the fitting reads the creature from
    // there.
    if (!reusePrevious) AdjustBounds();
    StartCoroutine(EnableAnimatorNextFrame(ground));

    // The template for the next drawing is made now but kept inactive while the sent creature is
    // in play.
    NewDefender();
    ground->gameObject().SetActive(true);
    if (currentDefender) currentDefender->gameObject().SetActive(false);
    return ground;
}

void CharacterManager::Land(engine::Ref<StickmanDefender> defender) {
    // The creature may have been destroyed, saved or replaced during the jump; a late callback
    // must not end another creature's landing or announce it.
    if (!defender || defender != currentGroundDefender) return;
    landing_ = false;
    if (defender->rb) defender->rb->SetIsKinematic(false);
    engine::Haptics::Play(engine::HapticType::Heavy);
    OnCreatureLanded.Invoke();
    onDefenderLanded.Invoke(*defender);
}

void CharacterManager::AdjustBounds() {
    StickmanDefender* defender = currentGroundDefender.get();
    if (!defender) return;
    const std::vector<engine::MeshRenderer*> renderers = DrawnRenderers(*defender);
    if (renderers.empty()) {
        // Both colliders and the bar keep their present size and place, and `readjustedBounds`
        // keeps its last value.
        engine::Log::Info("Monster has no parts");
        return;
    }
    const engine::Transform& t = defender->transform();
    readjustedBounds =
        engine::Bounds(renderers.front()->transform().position(), renderers.front()->bounds().size());
    for (const engine::MeshRenderer* renderer : renderers) readjustedBounds.Encapsulate(renderer->bounds());
    // The collider box is stretched to the height of the creature's origin so that it reaches its
    // feet, while `readjustedBounds` keeps to the drawing. With the origin at y 0 and a drawing
    // from 0.5 to 2, the boxes span 0 to 2 and the bar goes to 1.25 + 0.75 + 0.1 = 2.1.
    engine::Bounds feet = readjustedBounds;
    const engine::Vector3 centre = readjustedBounds.center;
    feet.Encapsulate(engine::Vector3(centre.x, t.position().y, centre.z));
    // Collider sizes are in the creature's local units, so once fitted they grow along with the
    // landing scale.
    const engine::Bounds local = QuenbyUtilities::InverseTransformBounds(t, feet);
    if (engine::BoxCollider* movement = defender->movementCollider.get()) {
        movement->SetSize(local.size());
        movement->SetCenter(local.center);
    }
    // Blows and shots meet what was drawn, not the hidden skeleton. A drawing is flat, though: a box as
    // thin as its tubes would let a shot aimed low at the feet pass under it into the floor, so the box
    // keeps the skeleton's depth.
    if (engine::BoxCollider* hit = defender->selfCollider.get()) {
        engine::Vector3 size = local.size();
        size.z = std::max(size.z, hit->size().z);
        hit->SetSize(size);
        hit->SetCenter(local.center);
    }
    // The bar floats just over the drawing's top, however tall it was drawn.
    if (defender->healthBarController)
        defender->healthBarController->transform().SetPosition(
            readjustedBounds.center + engine::vec3::up * (readjustedBounds.extents.y + kHealthBarGap));
}

// The value holds until the next call, so a released stick has to be reported as zero. Inverted,
// (0.5, -1) is stored as (-0.5, 1).
void CharacterManager::Move(float x, float y) {
    if (characterMovementDisable) return;
    const float sign = invertControls ? -1.0f : 1.0f;
    horizontalMovement = sign * x;
    verticalMovement = sign * y;
}

// A physics step takes up the pending `MovePosition`, so the next frame reads the transform again.
void CharacterManager::FixedUpdate() { walkPending_ = false; }

void CharacterManager::LateUpdate() {
    StickmanDefender* defender = currentGroundDefender.get();
    // During the jump the tweens own the transform, and a walk step would fight them.
    if (!defender || !defender->gameObject().activeInHierarchy() || landing_) return;
    StepDefender(*defender, engine::Time::deltaTime());
}

// Runs with zero input too, because the screen-edge limit and the attack state still need
// updating. The step is limited by the camera first and by the course last, so walls and missing
// ground have the final word.
void CharacterManager::StepDefender(StickmanDefender& defender, float deltaSeconds) {
    const engine::Vector3 m{horizontalMovement, 0, verticalMovement};
    const bool moving = glm::length(m) > 0;
    engine::Transform& t = defender.transform();
    const bool throughBody = !moveByTransform && defender.rb;
    // At speed 5 and 60 frames a second a full step is about 0.083. Two frames before one physics
    // step then target 0.083 and 0.167; starting from the unmoved transform, both would target
    // 0.083.
    const engine::Vector3 position = throughBody && walkPending_ ? walkTarget_ : t.position();
    if (auto* animator = AnimatorOf(defender)) animator->SetBool("IsWalking", moving);
    defender.LookAtMoveDirection(position + m);

    engine::Vector3 next = position + m * speed * deltaSeconds;
    GameManager* gameManager = GameManager::get();
    // Keeps the creature from dropping below the bottom of the screen: z is raised to the world z
    // of the screen's lower edge at that depth. If the camera moves forward, this pushes even a
    // standing creature along.
    if (engine::Camera* camera = gameManager ? gameManager->mainCamera.get() : nullptr)
        next.z = std::max(next.z, camera->ScreenToWorldPoint({0, 0, kScreenBottomDepth}).z);
    if (next != position) next = CreatureWalk().Step(t, position, next);
    // On a bridge, or without a body, the position is written directly and takes effect at once,
    // so no step is left pending.
    if (!throughBody) {
        t.SetPosition(next);
    } else if (next != position) {
        defender.rb->MovePosition(next);
        walkTarget_ = next;
        walkPending_ = true;
    }
    UpdateAttackState(defender, horizontalMovement != 0 || verticalMovement != 0);
}

void CharacterManager::UpdateAttackState(StickmanDefender& defender, bool moving) {
    if (moving) {
        // Shooting is switched off on the first steered frame; the following ones have nothing
        // left to change.
        if (startedMoving) return;
        startedMoving = true;
        defenderMayAttack = false;
        defender.ableToAttack = false;
        if (auto* animator = AnimatorOf(defender)) animator->SetBool("IsShooting", false);
        return;
    }
    startedMoving = false;
    const GameManager* gameManager = GameManager::get();
    const LevelView* level = gameManager ? gameManager->currentLevel.get() : nullptr;
    const EnemyWaves* waves = LevelEnemyWaves();
    // Worked out anew on each standing frame, so a wave that appears or is cleared while the
    // player stands still starts or stops the shooting. Either live enemies or remaining level
    // targets are enough.
    defenderMayAttack =
        (waves && !waves->currentEnemies().empty()) || (level && !level->playerTargets.empty());
    defender.ableToAttack = defenderMayAttack;
    if (defenderMayAttack)
        defender.FindObjectivesToAttack();
    else if (auto* animator = AnimatorOf(defender))
        animator->SetBool("IsShooting", false);
}

void CharacterManager::OnDefenderDie(StickmanDefender&) {
    // One rescue offer per manager: a second death ends the game as a loss even if a video is
    // ready.
    if (alreadyShownSaveme || !RewardedVideoReady()) {
        if (GameManager* gameManager = GameManager::get()) gameManager->EndGame(false);
        return;
    }
    // Inactive, the creature is skipped by `LateUpdate` while the offer is open.
    if (currentGroundDefender) currentGroundDefender->gameObject().SetActive(false);
    onShowSaveMePopup.Invoke();
    alreadyShownSaveme = true;
}

void CharacterManager::OnRewardSeen() {
    StickmanDefender* defender = currentGroundDefender.get();
    if (!defender) return;
    defender->Revive();
    if (FxManager* fx = FxManager::get()) fx->MakeReviveBeam(defender->transform().position());
}

void CharacterManager::ShowCelebration(bool win) {
    StickmanDefender* defender = currentGroundDefender.get();
    if (!win || !defender) return;
    defender->HideHealthBar();
    // Zeroed before input is shut off, as `Move` can no longer clear a stick value held at the
    // moment of winning.
    horizontalMovement = verticalMovement = 0;
    characterMovementDisable = true;
    engine::Animator* animator = AnimatorOf(*defender);
    const GameManager* gameManager = GameManager::get();
    const LevelView* level = gameManager ? gameManager->currentLevel.get() : nullptr;
    if (level && level->kind == LevelKind::BOSS) {
        if (animator) {
            animator->SetTrigger("Victory");
            animator->SetBool("IsWalking", false);
            animator->SetBool("IsShooting", false);
            animator->SetBool("IsVictory", true);
        }
        // A boss win celebrates on the spot, without the walk or the camera release.
        return;
    }
    if (animator) animator->SetBool("IsWalking", true);
    if (LevelCamera* camera = gameManager ? gameManager->cameraController.get() : nullptr)
        camera->DisableTargetFollow();
    // Written directly because `Move` now returns early; `LateUpdate` turns it into steps. At the
    // default speed, 0.3 seconds covers about 1.5 world units if nothing blocks the way.
    verticalMovement = 1;  // it walks forward on its own
    StartCoroutine(StopVictoryWalk());
}

engine::Routine CharacterManager::StopVictoryWalk() {
    co_await engine::WaitForSeconds{kVictoryWalkSeconds};
    // Stopped before the creature is checked, so the input is cleared even if the creature has
    // gone. Left at 1, it would make `StepDefender` set "IsWalking" again on the next frame.
    verticalMovement = 0;
    StickmanDefender* defender = currentGroundDefender.get();
    if (!defender) co_return;
    if (engine::Animator* animator = AnimatorOf(*defender)) {
        animator->SetTrigger("Victory");
        animator->SetBool("IsVictory", true);
        animator->SetBool("IsWalking", false);
        animator->SetBool("IsShooting", false);
    }
}

// Clearing `currentGroundDefender` stops the walking and makes a landing still under way come to
// nothing. With no creature in play, the one kept earlier stays.
void CharacterManager::SaveCurrentDefender() {
    StickmanDefender* defender = currentGroundDefender.get();
    if (!defender) return;
    previousDefender = defender;
    currentGroundDefender = nullptr;
    moveByTransform = false;
    if (defender->isDead) {
        defender->isDead = false;
        defender->ResetHealth();
        defender->gameObject().SetActive(true);  // the preview of KEEP IT shows it
    }
    // Off the course its bar would float over the draw screen; it comes back when the creature is sent.
    defender->HideHealthBar();
    engine::Transform& t = defender->transform();
    t.SetParent(nullptr, true);  // off any bridge: only a root object survives the reload
    // Parked, it must not fall for ever nor meet anything.
    if (defender->rb) defender->rb->SetIsKinematic(true);
    t.SetPosition(kParkingPlace);
    engine::World::Current().scenes().DontDestroyOnLoad(defender->gameObject());
}

// After a reuse this is also the creature in play, which is then destroyed with it.
void CharacterManager::DestroyPreviousCharacter() {
    if (previousDefender) engine::Destroy(&previousDefender->gameObject());
    previousDefender = nullptr;
}

engine::GameObject* CharacterManager::groundDefender() {
    return currentGroundDefender ? &currentGroundDefender->gameObject() : nullptr;
}

engine::Vector3 CharacterManager::LandedScale() const {
    // From the drawing's scale, not the creature's own: a kept creature brought back to the drawing and
    // sent again lands at the same size instead of growing once more.
    const engine::Vector3 drawn = modelingZone ? modelingZone->lossyScale() : engine::vec3::one;
    // With a zone scale of 0.6 and the default factor the target is 1.02 on each sending;
    // multiplying the creature's own scale would give 1.734 the second time.
    return drawn * landingScale;
}

// Holds a `Ref` because the creature may be destroyed during the frame waited.
engine::Routine CharacterManager::EnableAnimatorNextFrame(engine::Ref<StickmanDefender> defender) {
    co_await engine::NextFrame();
    if (!defender) co_return;
    if (auto* animator = AnimatorOf(*defender)) animator->SetEnabled(true);
    // A fresh sending has cleared `previousDefender`, so this concerns a reused creature, which
    // may still carry the victory flag from its last level.
    if (previousDefender)
        if (auto* animator = AnimatorOf(*previousDefender)) animator->SetBool("IsVictory", false);
}

// Acts on the template being drawn on, not on the creature in play.
void CharacterManager::ToggleAttachPoints() {
    if (currentDefender) currentDefender->ToggleAttachPoints();
}

}  // namespace game
