#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class StickmanEnemy;
class StickmanDefender;

// Small lookups the fighters share.
namespace combat {

// The defender now in the level, or null before one is sent (or once it is gone).
engine::GameObject* DefenderInLevel();
// The enemy that a collider's object belongs to: on the object or one of its parents.
StickmanEnemy* EnemyOf(const engine::GameObject& object);
// Turns `transform` to look at `point` about the vertical axis only (the tilt is dropped).
void FaceFlat(engine::Transform& transform, engine::Vector3 point);
// A copy of `effect` at `position`, started if it is a particle effect; null when there is no template.
engine::GameObject* SpawnEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 position,
                                engine::Quaternion rotation);

}  // namespace combat
}  // namespace game
