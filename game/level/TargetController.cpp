/*
 * Asks for the finger tutorial when the defender is near this object and the object is in the
 * camera's view, during the first loop only. Each Update tests again from scratch and keeps no
 * memory of having asked, so the request repeats for as long as the conditions hold.
 */
#include "game/level/TargetController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

bool OnScreen(const engine::Camera& camera, engine::Vector3 point) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(point);
    return viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

}  // namespace

void TargetController::Update() {
    if (!showsTutorial) return;
    // The assigned manager takes precedence; the global one is the fallback.
    GameManager* manager = gameManager ? gameManager.get() : GameManager::get();
    if (!manager || !manager->characterManager || !manager->mainCamera || !manager->IsFirstLoop()) return;
    engine::GameObject* defender = manager->characterManager->currentDefender();
    if (!defender) return;
    const engine::Vector3 position = transform().position();
    if (glm::distance(defender->transform().position(), position) > minDistanceToShowTutorial) return;
    if (!OnScreen(*manager->mainCamera, position)) return;
    if (manager->uIManager) manager->uIManager->ActivateFingerTutorial();
}

}  // namespace game
