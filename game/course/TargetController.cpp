#include "game/course/TargetController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/combat/Projectile.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

// Viewport coordinates run from 0 to 1 across the screen; a point exactly on the border counts as
// outside.
bool OnScreen(const engine::Camera& camera, engine::Vector3 point) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(point);
    return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

bool TappableLayer(int layer) {
    return layer == engine::Layers::NameToLayer("Enemy") || layer == engine::Layers::NameToLayer("Destroyable");
}

void SpawnEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position) {
    if (engine::GameObject* original = effect.get())
        engine::Instantiate(*original, position, original->transform().rotation());
}

}  // namespace

void TargetController::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || other->layer != engine::Layers::NameToLayer("Projectile")) return;
    // A shot that was not counted, because the target is not hittable or the shot is already
    // spent, is not destroyed here.
    if (CountHit(*other)) engine::Destroy(other);
}

void TargetController::OnTriggerEnter(engine::Collider& other) {
    // A piercing shot passes through: it counts once and flies on.
    auto* shot = other.gameObject().GetComponentInParent<Projectile>();
    // The flag isThrown keeps a piercing projectile that has not been launched from scoring by
    // touch.
    if (!shot || !shot->isPiercingProjectile || !shot->isThrown) return;
    if (shot->gameObject().layer != engine::Layers::NameToLayer("Projectile")) return;
    CountHit(shot->gameObject());
}

bool TargetController::CountHit(engine::GameObject& shot) {
    if (!hittable) return false;
    // A shot touching with several colliders reports once per collider; it is spent on the first. Its
    // destruction waits for the end of the frame, so the spent ones are remembered until then.
    std::erase_if(spentShots_, [](const engine::Ref<engine::GameObject>& spent) { return !spent; });
    if (std::find(spentShots_.begin(), spentShots_.end(), &shot) != spentShots_.end()) return false;
    // A piercing shot is not destroyed on its hit, so its entry stays for as long as it exists and
    // a second pass does not count.
    spentShots_.emplace_back(&shot);
    --hitsToDestroy;
    OnPlayerTargetHit.Invoke();
    // Later shots still lower the counter, for example from 0 to -1, and ending_ keeps them from
    // starting a second sequence.
    if (hitsToDestroy <= 0 && !ending_) {
        ending_ = true;
        StartCoroutine(EndSequence());
        OnPlayerTargetDestroyed.Invoke();
    }
    return true;
}

engine::Routine TargetController::EndSequence() {
    // Done before the wait, so the target is already off the list while its object lingers for
    // waitTimeUntilDestroy.
    RemoveFromTargets();
    SpawnEffect(scoreParticles, transform().position());
    co_await engine::WaitForSeconds{waitTimeUntilDestroy};
    SpawnEffect(deathParticles, transform().position());
    DestroySelf();
}

void TargetController::Update() {
    if (!showsTutorial) return;
    GameManager* manager = gameManager ? gameManager.get() : GameManager::get();
    if (!manager || !manager->characterManager || !manager->mainCamera || !manager->IsFirstLoop()) return;
    engine::GameObject* defender = manager->characterManager->groundDefender();
    if (!defender) return;
    const engine::Vector3 position = transform().position();
    // "Tap to shoot" only where a tap does shoot: on a target a tap can pick, within the creature's reach.
    if (!hittable || !TappableLayer(gameObject().layer)) return;
    float reach = minDistanceToShowTutorial;
    if (const auto* fighter = defender->GetComponent<LevelFighter>()) reach = std::min(reach, fighter->attackReach());
    if (glm::distance(defender->transform().position(), position) > reach) return;
    if (!OnScreen(*manager->mainCamera, position)) return;
    if (manager->uIManager) manager->uIManager->ActivateFingerTutorial();
}

}  // namespace game
