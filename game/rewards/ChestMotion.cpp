/*
 * Builds the short tweens a chest plays when it refuses, unlocks or opens. Refuse and Unlock are
 * presets of Shake, which moves the anchored position; Bump works on scale instead. Each tween is
 * returned to the caller.
 */
#include "game/rewards/ChestMotion.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace game::ChestMotion {

engine::Tween Shake(engine::RectTransform& rect, float seconds, float strength, int vibrato,
                    float randomness) {
    engine::ShakeSettings settings;
    settings.strength = {strength, strength, 0};
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.scalarStrength = false;
    // The tween's callbacks can outlive this call, so they hold a checked reference and do nothing
    // once the rectangle is gone.
    engine::Ref<engine::RectTransform> shaken = &rect;
    return engine::Tween::Shake(
               [shaken] {
                   return shaken ? engine::Vector3(shaken->anchoredPosition, 0) : engine::Vector3(0);
               },
               [shaken](engine::Vector3 at) {
                   if (shaken) shaken->anchoredPosition = {at.x, at.y};
               },
               seconds, settings)
        .SetTarget(&rect);
}

engine::Tween Refuse(engine::RectTransform& rect) { return Shake(rect, 0.25f, 8, 20, 90); }

engine::Tween Unlock(engine::RectTransform& rect) { return Shake(rect, 0.2f, 10, 20, 90); }

engine::Tween Bump(engine::Transform& transform) {
    // Relative, so it works from any starting scale: two loops of 0.1 seconds take 1.0 to 1.1 and
    // back.
    return engine::TweenScale(transform, engine::Vector3(0.1f), 0.1f)
        .SetRelative()
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

}  // namespace game::ChestMotion
