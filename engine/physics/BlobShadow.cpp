#include "engine/physics/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

void BlobShadow::Awake() {
    if (fullScale_ == vec3::zero) fullScale_ = transform().localScale();
}

// Where it was while inactive says nothing of where it is now.
void BlobShadow::OnEnable() { grounded_ = false; }

// A parent that stands still, or moves only across and unseen, keeps its shadow on the ground it found:
// as its child, the shadow follows it across by itself.
bool BlobShadow::NeedsCast(Vector3 from) const {
    // Metres: a rise or fall of the parent shows at once; the ground is looked for again after a walk
    // of a few centimetres only, which no one sees on a surface's edge.
    constexpr float RISE = 1e-3f, WALK = 0.05f;
    const Vector3 moved = from - castFrom_.get();
    if (!grounded_ || std::abs(moved.y) > RISE) return true;
    if (moved.x * moved.x + moved.z * moved.z <= WALK * WALK) return false;
    const Camera* camera = Camera::main();
    if (!camera) return false;
    // A margin around the view, for a shadow whose centre is just outside it.
    constexpr float MARGIN = 0.1f;
    const Vector3 view = camera->WorldToViewportPoint(from);
    return view.z > -1 && view.x > -MARGIN && view.x < 1 + MARGIN && view.y > -MARGIN && view.y < 1 + MARGIN;
}

void BlobShadow::LateUpdate() {
    Transform* parent = transform().parent();
    Renderer* renderer = GetComponent<Renderer>();
    if (!parent || !renderer) return;
    // Shadows off (low graphics quality): hidden, and looked for afresh once they are back.
    if (!RenderSettings::current().shadows) {
        renderer->SetEnabled(false);
        grounded_ = false;
        return;
    }
    const Vector3 from = parent->position();
    if (!NeedsCast(from)) return;
    castFrom_ = from;
    // From a little above the origin, so that feet sunk into the floor still find it.
    constexpr float START_ABOVE = 0.3f;
    const Vector3 origin = from + vec3::up * START_ABOVE;
    RaycastHit hit;
    const bool ground = Physics::RaycastLastStep(origin, vec3::down, hit, maxDistance + START_ABOVE,
                                                 groundMask, QueryTriggerInteraction::Ignore);
    grounded_ = ground;
    renderer->SetEnabled(ground);
    if (!ground) return;
    transform().SetPosition(hit.point + vec3::up * lift);
    const float height = std::max(0.0f, hit.distance - START_ABOVE);
    const float shrink = 1 - 0.6f * std::min(1.0f, height / std::max(maxDistance, 1e-3f));
    transform().SetLocalScale({fullScale_.x * shrink, fullScale_.y, fullScale_.z * shrink});
}

}  // namespace engine
