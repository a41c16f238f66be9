/*
 * Swings the object back and forth about the forward axis from a starting tilt of -30, around a
 * pivot if another transform is set as one, otherwise in place.
 */
#include "game/screens/QuenbyPointer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void QuenbyPointer::Awake() { transform().SetEulerAngles({0, 0, -30}); }

void QuenbyPointer::Update() {
    // The sine sets a turning speed, not an angle: it peaks at `range` per second and reverses
    // every π / 20, about 0.16 seconds.
    const float degrees =
        std::sin(static_cast<float>(engine::Time::time()) * 20.0f) * range * engine::Time::deltaTime();
    engine::Transform& t = transform();
    const engine::Quaternion turn = engine::AngleAxis(degrees, engine::vec3::forward);
    if (pivot && pivot.get() != &t) {
        const engine::Vector3 centre = pivot->position();
        // Turning the offset as well keeps the distance to the pivot constant.
        t.SetPosition(centre + turn * (t.position() - centre));
    }
    t.SetRotation(turn * t.rotation());
}

}  // namespace game
