/*
 * Keeps asking for the finger hint, frame by frame, while the creature on the ground is close to
 * this object and the object is in view. Update runs the cheap state checks first, then the
 * distance, then the camera projection.
 */
#include "game/screens/TutorialHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/GameManager.h"

namespace game {

GameManager* TutorialHelper::Manager() const { return gManager ? gManager.get() : GameManager::get(); }

bool TutorialHelper::IsOutOfScreen(const engine::Transform& target) const {
    GameManager* manager = Manager();
    const engine::Camera* camera = manager ? manager->mainCamera.get() : nullptr;
    if (!camera) return true;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target.position());
    // Behind the camera a point may still map inside the square.
    if (viewport.z <= 0) return true;
    // Both axes must pass: (0.5, 1.2) is out because of y, and a point exactly on an edge is out
    // too.
    return !(viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1);
}

void TutorialHelper::Update() {
    if (!showsTutorial) return;
    GameManager* manager = Manager();
    if (!manager || !manager->characterManager || !manager->IsFirstLoop()) return;
    const engine::GameObject* defender = manager->characterManager->groundDefender();
    if (!defender) return;
    // A distance equal to the limit still shows the hint.
    if (glm::distance(defender->transform().position(), transform().position()) > minDistanceToShowTutorial)
        return;
    if (IsOutOfScreen(transform())) return;
    if (manager->uIManager) manager->uIManager->ActivateFingerTutorial();
}

}  // namespace game
