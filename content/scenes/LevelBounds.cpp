#include "content/scenes/LevelBounds.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/level/GlobalCollidersManager.h"

namespace game {
namespace {

// Every course runs along +z inside x = ±6 from z = -5; the longest ends at z = 95.
constexpr float kHalfWidth = 7.0f;
constexpr float kBack = -6.0f;
constexpr float kFront = 97.0f;
constexpr float kThickness = 1.0f;

using Set = std::vector<engine::Ref<engine::GameObject>>;

engine::GameObject& Wall(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                         engine::Vector3 size) {
    engine::GameObject& wall = *engine::GameObject::Create(name, *parent.scene());
    wall.SetActive(false);
    // Out of the way of taps and aiming rays.
    wall.layer = engine::Layers::kIgnoreRaycast;
    wall.transform().SetParent(&parent.transform(), false);
    wall.transform().SetLocalPosition(center);
    wall.AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
}

// Side, back and front walls of `height` metres standing on the floor level.
Set Enclosure(engine::GameObject& parent, const std::string& kind, float height) {
    const float length = kFront - kBack;
    const float middle = (kFront + kBack) / 2;
    const float y = height / 2 - 0.5f;
    const float across = 2 * kHalfWidth + 2 * kThickness;
    return {
        &Wall(parent, kind + " Left", {-kHalfWidth - kThickness / 2, y, middle},
              {kThickness, height, length}),
        &Wall(parent, kind + " Right", {kHalfWidth + kThickness / 2, y, middle},
              {kThickness, height, length}),
        &Wall(parent, kind + " Back", {0, y, kBack - kThickness / 2}, {across, height, kThickness}),
        &Wall(parent, kind + " Front", {0, y, kFront + kThickness / 2}, {across, height, kThickness}),
    };
}

}  // namespace

void BuildLevelBounds(engine::Scene& scene) {
    engine::GameObject& root = *engine::GameObject::Create("Level Bounds", scene);
    auto& manager = *root.AddComponent<GlobalCollidersManager>();
    // Knock-backs stay low in a normal fight; a bonus level's bursting coins and a boss's blows fly higher.
    manager.normalLevelColliders = Enclosure(root, "Normal", 4);
    manager.bonusLevelColliders = Enclosure(root, "Bonus", 12);
    manager.bossLevelColliders = Enclosure(root, "Boss", 8);
}

}  // namespace game
