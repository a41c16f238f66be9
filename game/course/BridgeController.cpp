/*
 * Keeps a list of the defender's colliders inside the trigger, so that a body with several
 * colliders boards once and leaves once. Entry records the collider, switches the characters to
 * movement by transform and then parents the defender; exit undoes both when the list runs empty.
 * Exit goes by that list alone, so a collider that entry did not record is ignored.
 */
#include "game/course/BridgeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/level/LevelCollaborators.h"

namespace game {
namespace {

LevelCharacters* Characters() {
    GameManager* manager = GameManager::get();
    return manager ? manager->characterManager.get() : nullptr;
}

}  // namespace

void BridgeController::OnTriggerEnter(engine::Collider& other) {
    LevelCharacters* characters = Characters();
    engine::GameObject* defender = characters ? characters->groundDefender() : nullptr;
    if (!defender || !other.transform().IsChildOf(defender->transform())) return;
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& collider) { return !collider; });
    if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.emplace_back(&other);
    // A further collider of a defender already on board is recorded above but changes nothing
    // else.
    if (defender->transform().parent() == &transform()) return;
    characters->SetMoveByTransform(true);
    defender->transform().SetParent(&transform());
}

void BridgeController::OnTriggerExit(engine::Collider& other) {
    auto it = std::find(inside_.begin(), inside_.end(), &other);
    if (it == inside_.end()) return;
    inside_.erase(it);
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& collider) { return !collider; });
    // With two colliders inside, the first exit leaves one entry and stops here; the second goes
    // on to release the defender.
    if (!inside_.empty()) return;
    LevelCharacters* characters = Characters();
    if (!characters) return;
    characters->SetMoveByTransform(false);
    engine::GameObject* defender = characters->groundDefender();
    // Detached only while still this bridge's child, so a parent set elsewhere in the meantime is
    // kept.
    if (defender && defender->transform().parent() == &transform()) defender->transform().SetParent(nullptr);
}

}  // namespace game
