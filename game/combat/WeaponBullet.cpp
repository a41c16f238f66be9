/*
 * Points a fired bullet along its launch direction and, if isGrowingBullet is set, grows it from
 * nothing to its own size.
 */
#include "game/combat/WeaponBullet.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void WeaponBullet::SetupBullet(engine::Vector3 direction) {
    engine::Transform& t = transform();
    t.LookAt(t.position() + direction, engine::vec3::up);
    if (!isGrowingBullet) return;
    // Read before the scale is zeroed, as the tween needs it as its end value.
    const engine::Vector3 scale = t.localScale();
    t.SetLocalScale(engine::vec3::zero);
    engine::TweenScale(t, scale, kGrowSeconds);
}

}  // namespace game
