/*
 * Drives the player's creature in a fight: choosing a target, aiming, shooting, taking blows and
 * coming back from death. FindObjectivesToAttack stores currentTargetTransform and sets the
 * animator's IsShooting flag; the animation's DoRangedAttack event then leads to Shoot, which
 * fires at that stored target. A tap stores overridenTarget, which the next targeting step prefers
 * and which Update drops after a while. Shoot takes its piece and start point from
 * SetProjectileAndGetPosition, copies the piece and pushes the copy with an impulse. Death leaves
 * the object inactive until Revive has the GameManager run the sequence that switches it on again.
 */
#include "game/combat/StickmanDefender.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/EnemyWaves.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/Projectile.h"
#include "game/combat/WeaponBullet.h"
#include "game/creature/CharacterManager.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/FiringWeapon.h"
#include "game/drawing/ThrowableWeapon.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"
#include "game/level/PlayerTarget.h"
#include "game/screens/FxManager.h"
#include "game/screens/UIManager.h"

namespace game {
namespace {

constexpr float kShotStartOffset = 0.25f;  // world units added on every axis to a bare-handed shot's start
constexpr float kReviveDelaySeconds = 0.5f;
constexpr float kReviveSpinSeconds = 0.75f;
constexpr float kReviveGraceSeconds = 1.0f;  // unhurt after the spin starts

// The closest of `candidates` if it is within `range` of `from` and on screen, else null.
template <class T, class OffScreen>
T* ClosestInReach(const std::vector<engine::Ref<T>>& candidates, engine::Vector3 from, float range,
                  OffScreen offScreen) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : candidates) {
        T* candidate = ref.get();
        if (!candidate) continue;
        const float distance = glm::distance(candidate->transform().position(), from);
        // The comparison is strict, so of two candidates at the same distance the earlier one in
        // the list is kept.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (!best || bestDistance > range || offScreen(best->transform())) return nullptr;
    return best;
}

void SetRenderersEnabled(engine::GameObject& root, bool enabled) {
    for (auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(enabled);
}

// Timeline from the call to Revive: the nova, reactivation and full health come at 0.5 seconds,
// the spin ends at 1.25, and isDead is cleared at 1.5. Until then isDead makes DecreaseHealth
// return at once, which is what keeps the creature unhurt. The Ref is tested again after each wait
// because the defender may be gone by then.
engine::Routine ReviveSequence(engine::Ref<StickmanDefender> defender) {
    co_await engine::WaitForSeconds{kReviveDelaySeconds};
    if (!defender) co_return;
    if (FxManager* fx = FxManager::get()) fx->MakeEnergyNova(defender->transform().position());
    defender->gameObject().SetActive(true);
    defender->ResetHealth();
    // The HUD bar shrank away at the death; the revived creature shows it full again.
    defender->OnHealthSet.Invoke(defender->maxHealth);
    if (defender->spinParticles) defender->spinParticles->Play();
    engine::TweenRotate(defender->transform(), {0, 360, 0}, kReviveSpinSeconds, engine::RotateMode::LocalAxisAdd);
    co_await engine::WaitForSeconds{kReviveGraceSeconds};
    if (defender) defender->isDead = false;
}

}  // namespace

void StickmanDefender::Awake() {
    // Refs already set are kept; only empty ones are looked up.
    if (!selfCollider) selfCollider = GetComponent<engine::BoxCollider>();
    if (!gManager) gManager = GameManager::get();
}

void StickmanDefender::Update() {
    Stickman::Update();
    // A tap on the paused panel is no tap on the course.
    if (engine::Input::GetMouseButtonDown(0) && engine::Time::timeScale() != 0) ManualSelectTarget();
    UpdateDamagePanel();
    // Runs on even when nothing has been tapped. A tap on a target puts it back to 0, so the
    // target is dropped once more than 2 seconds have passed since then.
    overridenTargetNullificationCounter += engine::Time::deltaTime();
    if (overridenTargetNullificationCounter > overridenTargetNullificationMaxTime) overridenTarget = nullptr;
}

// The flag limits the screen calls to one per crossing of the threshold. With a maxHealth of 10
// and 0.2 the limit is 2: the panel comes on below 2, goes off above 2, and at exactly 2 stays as
// it was.
void StickmanDefender::UpdateDamagePanel() {
    const float limit = maxHealth * damagePanelApparitionPercentage;
    if (health < limit && !showingDamagePanel) {
        showingDamagePanel = true;
        if (UIManager* screens = UIManager::get()) screens->ShowDamagePanel();
    } else if (health > limit && showingDamagePanel) {
        if (UIManager* screens = UIManager::get()) screens->HideDamagePanel();
        showingDamagePanel = false;
    }
}

void StickmanDefender::SendToPlayground() {
    // Body and manager are looked up afresh, replacing what the refs held. The body has to leave
    // kinematic mode, or impulses such as the knock-back would not move it.
    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->SetIsKinematic(false);
    if (selfCollider) selfCollider->SetEnabled(true);
    if (movementCollider) movementCollider->SetEnabled(true);
    gManager = GameManager::get();
}

engine::Animator* StickmanDefender::GetAnimator() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

void StickmanDefender::LookAtMoveDirection(engine::Vector3 lookPoint) {
    engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    // A zero vector has no direction, and normalizing it would give an invalid rotation.
    if (lookPoint == position) return;
    const engine::Quaternion wanted = engine::LookRotation(glm::normalize(lookPoint - position), engine::vec3::up);
    // With a rotationSpeed of 5 a half turn takes 36 calls, so the turning rate depends on how
    // often this is called. The direction keeps its y part, so a target higher up also tilts the
    // creature.
    t.SetRotation(engine::RotateTowards(t.rotation(), wanted, rotationSpeed));
}

// The manager's camera comes first; the engine's main camera serves when there is no manager or it
// has no camera set.
engine::Camera* StickmanDefender::ScreenCamera() const {
    GameManager* manager = gManager ? gManager.get() : GameManager::get();
    if (manager && manager->mainCamera) return manager->mainCamera.get();
    return engine::Camera::main();
}

bool StickmanDefender::IsOutOfScreen(const engine::Transform& target) const {
    const engine::Camera* camera = ScreenCamera();
    // Without a camera everything counts as off screen, so the automatic search finds no target.
    if (!camera) return true;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target.position());
    return !(viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1);
}

Stickman* StickmanDefender::GetClosestEnemy() const {
    EnemyWaves* waves = LevelEnemyWaves();
    if (!waves) return nullptr;
    return ClosestInReach(waves->currentEnemies(), transform().position(), attackRange,
                          [this](const engine::Transform& t) { return IsOutOfScreen(t); });
}

PlayerTarget* StickmanDefender::GetClosestPlayerTarget() const {
    GameManager* manager = gManager ? gManager.get() : GameManager::get();
    if (!manager || !manager->currentLevel) return nullptr;
    return ClosestInReach(manager->currentLevel->playerTargets, transform().position(), attackRange,
                          [this](const engine::Transform& t) { return IsOutOfScreen(t); });
}

void StickmanDefender::FindObjectivesToAttack() {
    const engine::Vector3 position = transform().position();
    // A tapped target that has moved out of reach is forgotten for good. One that is merely
    // inactive is passed over below but kept, and can be chosen again if it comes back before its
    // time runs out.
    if (overridenTarget && glm::distance(overridenTarget->position(), position) > attackRange)
        overridenTarget = nullptr;

    engine::Transform* target = nullptr;
    if (overridenTarget && overridenTarget->gameObject().activeInHierarchy()) {
        target = overridenTarget.get();
    } else {
        EnemyWaves* waves = LevelEnemyWaves();
        if (waves && !waves->currentEnemies().empty())
            if (Stickman* enemy = GetClosestEnemy()) target = &enemy->transform();
        GameManager* manager = gManager ? gManager.get() : GameManager::get();
        // Player targets are considered only when no enemy was chosen, however close they are.
        if (!target && manager && manager->currentLevel && !manager->currentLevel->playerTargets.empty())
            if (PlayerTarget* playerTarget = GetClosestPlayerTarget()) target = &playerTarget->transform();
    }
    currentTargetTransform = target;

    // Each source above has already checked the range, so in effect this is true whenever a target
    // was found. The animator flag is written on both outcomes, so losing the target also ends the
    // shooting state.
    const bool shooting = target && glm::distance(target->position(), position) <= attackRange;
    if (shooting) LookAtMoveDirection(target->position());
    if (engine::Animator* a = GetAnimator()) a->SetBool("IsShooting", shooting);
}

void StickmanDefender::ManualSelectTarget() {
    const engine::Camera* camera = ScreenCamera();
    if (!camera) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    const int enemyLayer = engine::Layers::NameToLayer("Enemy");
    const int destroyableLayer = engine::Layers::NameToLayer("Destroyable");
    const uint32_t mask = engine::Layers::GetMask({"Enemy", "Destroyable"});
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, kTapRayLength, mask)) {
        if (!hit.collider) continue;
        const int layer = hit.collider->gameObject().layer;
        if (layer != enemyLayer && layer != destroyableLayer) continue;
        overridenTargetNullificationCounter = 0;
        // This is the transform of the collider that was hit, which may be a child of the enemy,
        // so distances and aim go by that part.
        overridenTarget = &hit.collider->transform();
    }
    // Tests the target that is kept, so a tap that hits nothing can still fire while an earlier
    // tapped target lasts and is in reach.
    if (overridenTarget && glm::distance(overridenTarget->position(), transform().position()) <= attackRange)
        DoExtraAttack();
}

// A held weapon with a FiringWeapon shoots its bulletPrefab from the muzzle, or from the
// component's own position when no muzzle is set. A held weapon without one is itself the shot and
// starts where it is held. Otherwise currentProjectile starts near the centre of the body.
// throwingPiece may end up empty, which Shoot checks.
engine::Vector3 StickmanDefender::SetProjectileAndGetPosition() {
    if (hasWeapon && currentProjectile) {
        if (auto* firing = currentProjectile->GetComponentInChildren<FiringWeapon>(true)) {
            throwingPiece = firing->bulletPrefab;
            return firing->muzzle ? firing->muzzle->position() : firing->transform().position();
        }
        throwingPiece = currentProjectile;
        return currentProjectile->transform().position();
    }
    throwingPiece = currentProjectile;
    const engine::Vector3 centre =
        selfCollider ? transform().TransformPoint(selfCollider->center()) : transform().position();
    return centre + engine::Vector3(kShotStartOffset);
}

void StickmanDefender::DoRangedAttack() { Shoot(true); }

void StickmanDefender::DoExtraAttack() { Shoot(false); }

void StickmanDefender::Shoot(bool hideWeapon) {
    if (!currentTargetTransform) return;
    // Has to run before throwingPiece is read, since this call is what sets it.
    const engine::Vector3 start = SetProjectileAndGetPosition();
    engine::GameObject* piece = throwingPiece.get();
    if (!piece) return;
    engine::GameObject& shot = *engine::Instantiate(*piece, start, piece->transform().rotation(), &transform());
    auto* bullet = shot.GetComponent<WeaponBullet>();
    // The copy above is made first: hiding the weapon before it would hand the disabled renderers
    // on to the shot. A bullet leaves the weapon in the hand, so nothing is hidden for it.
    if (hideWeapon && hasWeapon && !bullet) {
        SetRenderersEnabled(*piece, false);
        StartCoroutine(RestoreWeapon(piece));
    }
    // Detached with its world pose kept, so that the creature's later movement does not carry the
    // shot along.
    shot.transform().SetParent(nullptr, true);
    // Comes after the detaching: without a parent the local scale is the world scale, so the
    // creature's own size no longer affects it.
    if (!hasWeapon) shot.transform().SetLocalScale(engine::Vector3(kDefaultShotScale));
    shot.transform().SetPosition(start);
    shot.SetActive(true);

    auto* body = shot.GetComponent<engine::Rigidbody>();
    if (!body) body = shot.AddComponent<engine::Rigidbody>();
    // Without gravity the shot flies straight along its impulse, which is aimed directly at the
    // target with no allowance for a drop.
    body->SetUseGravity(false);
    body->SetIsKinematic(false);
    // The direction is made unit length first, so distance does not change the strength. From (0,
    // 1, 0) to a target at (1.5, 1, 2) the difference is (1.5, 0, 2), the unit direction (0.6, 0,
    // 0.8), and with a shootForce of 5 the impulse is (3, 0, 4).
    const engine::Vector3 force = engine::Normalized(currentTargetTransform->position() - start) * shootForce;
    body->AddForce(force, engine::ForceMode::Impulse);
    if (bullet) bullet->SetupBullet(force);

    shot.layer = engine::Layers::NameToLayer("Projectile");
    // A weapon's colliders rest while it is held; a shot that cannot touch anything would fly through its
    // target.
    const auto colliders = shot.GetComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* collider : colliders) collider->SetEnabled(true);
    // The list was taken before any collider is added, so this covers just the shots that came
    // without one. Each mesh then gets a convex collider, the form that suits a moving body.
    if (colliders.empty())
        for (auto* renderer : shot.GetComponentsInChildren<engine::MeshRenderer>(true))
            renderer->gameObject().AddComponent<engine::MeshCollider>()->SetConvex(true);
    auto* projectile = shot.GetComponent<Projectile>();
    if (!projectile) projectile = shot.AddComponent<Projectile>();
    projectile->isThrown = true;

    auto* throwable = shot.GetComponent<ThrowableWeapon>();
    if (throwable && throwable->splitInThree) {
        // The shot itself is the middle one of three. Each side shot is copied from it once it is
        // fully set up and gets the same impulse turned about the vertical: (0, 0, 5) becomes
        // roughly (2.8, 0, 4.1) on one side and (-2.8, 0, 4.1) on the other.
        for (float degrees : {-kSplitShotDegrees, kSplitShotDegrees}) {
            engine::GameObject& side = *engine::Instantiate(shot, start, shot.transform().rotation());
            side.layer = shot.layer;
            if (auto* sideBody = side.GetComponent<engine::Rigidbody>()) {
                sideBody->SetUseGravity(false);
                sideBody->AddForce(engine::AngleAxis(degrees, engine::vec3::up) * force, engine::ForceMode::Impulse);
            }
        }
    }
    // Raised once per throw, also when it was split in three.
    OnShotFired.Invoke();
}

engine::Routine StickmanDefender::RestoreWeapon(engine::Ref<engine::GameObject> weapon) {
    co_await engine::WaitForSeconds{kWeaponHiddenSeconds};
    // The weapon may have been replaced or destroyed during the wait.
    if (!weapon) co_return;
    for (auto* renderer : weapon->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        renderer->SetEnabled(true);
        engine::Transform& t = renderer->transform();
        // Read before the scale is zeroed, because it is the size the tween grows back to. With
        // the 0.15 second wait and 0.2 seconds of growth, the weapon is whole again 0.35 seconds
        // after the throw.
        const engine::Vector3 scale = t.localScale();
        t.SetLocalScale(engine::vec3::zero);
        engine::TweenScale(t, scale, kWeaponRegrowSeconds);
    }
}

void StickmanDefender::DisplayDamageEffects(engine::GameObject* attacker) {
    // An inactive defender cannot show a knock-back, and without an attacker there is no direction
    // to push it in.
    if (!gameObject().activeInHierarchy() || !attacker) return;
    StartCoroutine(KnockBack(attacker->transform().position()));
}

engine::Routine StickmanDefender::KnockBack(engine::Vector3 attackerPosition) {
    // One knock-back at a time: a further blow within the 0.1 seconds still costs health through
    // GetDamage but adds no push and no vibration.
    if (hurtSequence) co_return;
    hurtSequence = true;
    engine::Rigidbody* body = rb ? rb.get() : GetComponent<engine::Rigidbody>();
    if (body) {
        body->SetIsKinematic(false);
        // The old velocity is cleared first, so the push is the same whether the creature was
        // running toward the attacker or away.
        body->SetVelocity(engine::vec3::zero);
        const engine::Vector3 direction = engine::Normalized(transform().position() - attackerPosition);
        body->AddForce(direction * repelForce, engine::ForceMode::Impulse);
    }
    engine::Haptics::Play(engine::HapticType::Medium);
    co_await engine::WaitForSeconds{kKnockBackSeconds};
    // Ends the push instead of letting the creature slide on. The raw pointer was kept across the
    // wait, so it is used only while rb still refers to a body.
    if (body && rb) body->SetVelocity(engine::vec3::zero);
    hurtSequence = false;
}

void StickmanDefender::Revive() {
    GameManager* manager = gManager ? gManager.get() : GameManager::get();
    if (!manager) return;
    // Started on the manager because the dead defender is inactive, and the routine has to run
    // before it is switched on again.
    manager->StartCoroutine(ReviveSequence(this));
}

void StickmanDefender::ShowHealthBar() {
    if (healthBarController) healthBarController->gameObject().SetActive(true);
}

void StickmanDefender::HideHealthBar() {
    if (healthBarController) healthBarController->Hide();
}

void StickmanDefender::ReportDeath() {
    // Die calls this before RemoveAfterDeath, so listeners still see the creature active. Without
    // a CharacterManager the death goes unreported.
    if (CharacterManager* characters = CharacterManager::get()) characters->onStickmanDie.Invoke(*this);
}

void StickmanDefender::RemoveAfterDeath() { gameObject().SetActive(false); }

void StickmanDefender::OnAnimationEvent(std::string_view name) {
    // The name has to match the event in the shooting animation exactly; other events are ignored.
    if (name == "DoRangedAttack") DoRangedAttack();
}

engine::Transform* StickmanDefender::CurrentTarget() const { return currentTargetTransform.get(); }

engine::Bounds StickmanDefender::SelfBounds() const {
    // This zero-size box at the creature's position is the result when no renderer is set. The
    // first renderer replaces it instead of extending it, otherwise the object's origin would be
    // drawn into the bounds even when it lies outside the meshes.
    engine::Bounds box(transform().position(), engine::vec3::zero);
    bool first = true;
    for (const auto& renderer : selfRenderers) {
        if (!renderer) continue;
        const engine::Bounds b = renderer->bounds();
        if (first)
            box = b;
        else
            box.Encapsulate(b);
        first = false;
    }
    return box;
}

DrawPoint* StickmanDefender::AttachPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(attachPoints.size())) return nullptr;
    return attachPoints[index].get();
}

void StickmanDefender::ToggleAttachPoints() {
    // The flag starts false, so the first call switches the markers on. Empty points and points
    // without a mesh are skipped.
    showingAttachPoints = !showingAttachPoints;
    for (const auto& point : attachPoints) {
        if (!point) continue;
        if (auto* marker = point->GetComponent<engine::MeshRenderer>())
            marker->SetEnabled(showingAttachPoints);
    }
}

}  // namespace game
