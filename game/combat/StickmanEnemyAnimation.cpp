/*
 * Shrinks the body to zero, tweens it back to its starting scale and, once that completes, loops a
 * small relative stretch: a y scale of 1 swings between 1 and 1.02.
 */
#include "game/combat/StickmanEnemyAnimation.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace game {

void StickmanEnemyAnimation::Start() {
    engine::Transform& body = transform();
    // Read before the zeroing, as it is the size to grow back to.
    const engine::Vector3 scale = body.localScale();
    body.SetLocalScale(engine::vec3::zero);
    engine::Ref<engine::Transform> target(&body);
    engine::TweenScale(body, scale, kGrowSeconds).OnComplete([target] {
        if (engine::Transform* grown = target.get())
            engine::TweenScale(*grown, engine::Vector3{0, kBreathHeight, 0}, kBreathSeconds)
                .SetRelative()
                .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

}  // namespace game
