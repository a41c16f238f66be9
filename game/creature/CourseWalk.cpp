#include "game/creature/CourseWalk.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr float kSkin = 0.02f;  // world units kept between the body and a wall

bool Blocks(const engine::Transform& body, const engine::Collider* collider) {
    if (!collider || collider->transform().IsChildOf(body)) return false;
    const engine::Rigidbody* attached = collider->attachedRigidbody();
    return !attached || attached->isKinematic();
}

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

uint32_t Projectiles() {
    const int layer = engine::Layers::NameToLayer("Projectile");
    return layer >= 0 ? 1u << layer : 0;
}

}  // namespace

uint32_t CourseWalk::FeltLayers() const {
    // Walls of the course sit on "Ignore Raycast" so that taps go through them; walking must still feel them.
    return engine::Physics::kAllLayers & ~ownLayers;
}

bool CourseWalk::Blocked(const engine::Transform& body, engine::Vector3 from, engine::Vector3 step,
                         engine::Vector3* normal) const {
    const float length = glm::length(step);
    if (length <= 0) return false;
    const engine::Vector3 origin = from + engine::vec3::up * probeHeight;
    for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(
             origin, bodyRadius, step / length, length + kSkin, FeltLayers() & ~Projectiles(),
             engine::QueryTriggerInteraction::Ignore)) {
        if (!Blocks(body, hit.collider)) continue;
        if (normal) *normal = hit.normal;
        return true;
    }
    return false;
}

bool CourseWalk::HasGround(const engine::Transform& body, engine::Vector3 at) const {
    const engine::Vector3 origin = at + engine::vec3::up * probeHeight;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, engine::vec3::down, probeHeight + maxDrop, FeltLayers(),
                                     engine::QueryTriggerInteraction::Ignore))
        if (hit.collider && !hit.collider->transform().IsChildOf(body)) return true;
    return false;
}

engine::Vector3 CourseWalk::Step(const engine::Transform& body, engine::Vector3 from,
                                 engine::Vector3 to) const {
    engine::Vector3 step = Flat(to - from);
    if (glm::length(step) <= 0) return to;
    engine::Vector3 normal{0};
    if (Blocked(body, from, step, &normal)) {
        // Along the wall: what is left of the step once the part into the wall is taken away.
        const engine::Vector3 across = glm::length(Flat(normal)) > 0 ? glm::normalize(Flat(normal)) : -step;
        step -= across * glm::dot(step, across);
        if (glm::length(step) <= 1e-6f || Blocked(body, from, step, nullptr)) step = engine::vec3::zero;
    }
    engine::Vector3 next = from + step;
    next.y = to.y;
    // Off the course is no step at all, unless there is no ground under it already (it falls or was
    // placed in the air): then it is not held in place.
    if (glm::length(step) > 0 && !HasGround(body, next) && HasGround(body, from)) {
        next = from;
        next.y = to.y;
    }
    return next;
}

}  // namespace game
