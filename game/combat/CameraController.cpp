/*
 * Aims the virtual camera at the defender and moves the limiting wall after it. Nothing moves
 * until SwapToPlaygroundCamera() has set the target and worked out the wall's distance; from then
 * on Update() places the wall every frame. Letting go of the view and stopping the wall are
 * separate: DisableTargetFollow() clears only the virtual camera's targets, while StopCamera()
 * clears the one Update() reads.
 */
#include "game/combat/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/level/GameManager.h"
#include "game/level/LevelView.h"

namespace game {

void CameraController::Awake() { cam = GetComponent<engine::Camera>(); }

void CameraController::SwapToPlaygroundCamera(engine::Transform& defender) {
    targetCharacter = &defender;
    float followZ = 0;
    if (playgroundCamera) {
        playgroundCamera->follow = &defender;
        playgroundCamera->lookAt = &defender;
        playgroundCamera->priority = kPlaygroundPriority;
        followZ = playgroundCamera->followOffset.z;
    } else {
        // Not fatal: followZ stays 0, so the wall still follows, at backZOffset alone.
        engine::Log::Warning("CameraController: no playground camera, the view stays at the start");
    }
    // With forward along +z, a follow offset of -8 and a backZOffset of 2 give offset.z = 10, so a
    // defender at z 30 has the wall at 20.
    offset = -(engine::vec3::forward * (followZ - backZOffset));
    // Read once, here, so the level must already be in play when the view is swapped; with no
    // manager or level, going back is allowed.
    const GameManager* gameManager = GameManager::get();
    const LevelView* level = gameManager ? gameManager->LevelInPlay() : nullptr;
    backBlockingEnabled = level && level->playerCannotGoBack;
}

void CameraController::Update() {
    // The target is tested first, so the wiring is not checked before there is someone to follow.
    if (!targetCharacter || !engine::Wired(*this, "cameraLimits", cameraLimits)) return;
    float z = targetCharacter->position().z - offset.z;
    // Keeps the wall at its furthest point: after reaching 20, a defender who steps back to z 27
    // leaves it at 20 rather than 17.
    if (backBlockingEnabled) z = std::max(z, lastZPos);
    engine::Transform& wall = cameraLimits->transform();
    const engine::Vector3 at = wall.position();
    // Only z changes; the wall keeps the x and y it was given in the scene.
    wall.SetPosition({at.x, at.y, z});
    lastZPos = z;
}

// The priority is left as it is, and the wall goes on following the defender.
void CameraController::DisableTargetFollow() {
    if (!playgroundCamera) return;
    playgroundCamera->follow = nullptr;
    playgroundCamera->lookAt = nullptr;
}

}  // namespace game
