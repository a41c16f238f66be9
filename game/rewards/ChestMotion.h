#pragma once
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game::ChestMotion {

// The moves a chest makes in both rooms.
// A shake of its anchored position in the screen plane (canvas units), ending where it started.
engine::Tween Shake(engine::RectTransform& rect, float seconds, float strength, int vibrato,
                    float randomness);
// The chest refuses: it has no key to open it.
engine::Tween Refuse(engine::RectTransform& rect);
// The chest gives way to a key.
engine::Tween Unlock(engine::RectTransform& rect);
// A bump as it opens: 0.1 more scale and back, once.
engine::Tween Bump(engine::Transform& transform);

}  // namespace game::ChestMotion
