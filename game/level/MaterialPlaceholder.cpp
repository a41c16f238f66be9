#include "game/level/MaterialPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "game/level/GameManager.h"

namespace game {

void MaterialPlaceholder::Start() {
    GameManager* gameManager = GameManager::get();
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (environments.empty() || !gameManager || !renderer) return;
    const int count = static_cast<int>(environments.size());
    const int index = ((gameManager->CurrentLevelPrefabIndex() % count) + count) % count;
    const auto& materials = environments[index].posibleMaterials;
    if (materials.empty()) return;
    // A set of one is no draw: the level's random sequence stays as it was without decoration.
    const int pick = materials.size() == 1 ? 0 : engine::Random::Range(0, static_cast<int>(materials.size()));
    renderer->SetSharedMaterial(materials[pick]);
}

}  // namespace game
