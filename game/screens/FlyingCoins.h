#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The coins of a claim crossing the screen. Positions are screen pixels.

// The pixel a transform stands on: a widget's pivot, or a world object as `camera` sees it (when given).
engine::Vector2 ScreenPointOf(const engine::Transform& where, const engine::Camera* camera);

// A copy of `prefab` under `root` at `screenPoint` with the root's scale, active; null when the prefab
// has no rectangle to move.
engine::RectTransform* SpawnFlyingCoin(const engine::GameObject& prefab, engine::Transform& root,
                                       engine::Vector2 screenPoint);

// Flies the coin to `screenPoint` over `seconds`, eased; on arrival calls `onArrival`, then shrinks the
// coin away and destroys it. A coin destroyed on the way never arrives.
void FlyCoinTo(engine::RectTransform& coin, engine::Vector2 screenPoint, float seconds, engine::Ease ease,
               std::function<void()> onArrival);

}  // namespace game
