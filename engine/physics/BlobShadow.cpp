#include "engine/physics/BlobShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

void BlobShadow::Awake() {
    if (fullScale_ == vec3::zero) fullScale_ = transform().localScale();
}

void BlobShadow::LateUpdate() {
    Transform* parent = transform().parent();
    Renderer* renderer = GetComponent<Renderer>();
    if (!parent || !renderer) return;
    // From a little above the origin, so that feet sunk into the floor still find it.
    constexpr float START_ABOVE = 0.3f;
    const Vector3 origin = parent->position() + vec3::up * START_ABOVE;
    RaycastHit hit;
    const bool ground = Physics::Raycast(origin, vec3::down, hit, maxDistance + START_ABOVE, groundMask,
                                         QueryTriggerInteraction::Ignore);
    // The cast is made either way: a query changes the broadphase, and the look must not change play.
    renderer->SetEnabled(ground && RenderSettings::current().shadows);
    if (!ground) return;
    transform().SetPosition(hit.point + vec3::up * lift);
    const float height = std::max(0.0f, hit.distance - START_ABOVE);
    const float shrink = 1 - 0.6f * std::min(1.0f, height / std::max(maxDistance, 1e-3f));
    transform().SetLocalScale({fullScale_.x * shrink, fullScale_.y, fullScale_.z * shrink});
}

}  // namespace engine
