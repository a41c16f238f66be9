/*
 * Records what scripts ask of a body and leaves applying it to the next sync. Setters for lasting
 * settings clamp and store the value, then raise a version number; velocities, forces and moves
 * collect in pending_, which SyncBody empties before a step. After the step WriteBack overwrites
 * the stored velocities of dynamic bodies. A kinematic body ignores velocities, forces and
 * torques, but accepts moves.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// RebuildBody copies this number into the body's state, so a difference means the body was built
// from older settings.
void Rigidbody::Touch() {
    ++settingsVersion_;
    QueueSync();
}

void Rigidbody::SetMass(float kilograms) {
    // The floor keeps force / mass_ finite in AddForce, and Bullet would take a mass of 0 as a
    // body that cannot move.
    mass_ = std::max(1e-7f, kilograms);
    Touch();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Touch();
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (useGravity_ == gravity) return;
    useGravity_ = gravity;
    Touch();
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
    Touch();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    Touch();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    // Drops bits that name no axis: 0xFF becomes 0x7E, since the flags use bits 1 to 6.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    Touch();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (isKinematic_) return;
    velocity_ = velocity;
    // SyncBody sets a written velocity before it adds deltaV, so an impulse in the same step adds
    // to it, whichever call came first.
    pending_->velocityWritten = true;
    QueueSync();
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (isKinematic_) return;
    angularVelocity_ = radiansPerSecond;
    pending_->angularVelocityWritten = true;
    QueueSync();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pending_->force += force;
            break;
        case ForceMode::Acceleration:
            // Stored as newtons with the mass at the time of the call: 3 m/s² on 2 kg adds 6 N,
            // which the step divides by the mass again.
            pending_->force += force * mass_;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on 2 kg adds 5 m/s, whatever the step length.
            pending_->deltaV += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pending_->deltaV += force;
            break;
    }
    pending_->wakeRequested = true;
    QueueSync();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    // Modes other than Force take the inertia as the mass (a unit-radius body): spins are only for show.
    switch (mode) {
        case ForceMode::Force:
            pending_->torque += torque;
            break;
        case ForceMode::Acceleration:
            pending_->torque += torque * mass_;
            break;
        case ForceMode::Impulse:
            pending_->deltaW += torque / mass_;
            break;
        case ForceMode::VelocityChange:
            pending_->deltaW += torque;
            break;
    }
    pending_->wakeRequested = true;
    QueueSync();
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 here = this->position();
    Vector3 origin = position - Vector3(0, upwardsModifier, 0);
    Vector3 offset = here - origin;
    float distance = glm::length(offset);
    if (radius > 0 && glm::length(here - position) > radius) return;
    // Range and fading use the true distance to `position`, while the direction comes from the
    // lowered origin. With radius 10, a body 4 metres away gets 0.6 of the force; a radius of 0 or
    // less means full force at any distance.
    float falloff = radius > 0 ? 1.0f - std::min(1.0f, glm::length(here - position) / radius) : 1.0f;
    // A body right at the origin has no direction to normalize, so it is pushed up instead of
    // dividing by almost zero.
    Vector3 direction = distance > 1e-5f ? offset / distance : vec3::up;
    AddForce(direction * force * falloff, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    pending_->movePosition = position;
    pending_->hasMovePosition = true;
    pending_->wakeRequested = true;
    QueueSync();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    pending_->moveRotation = glm::normalize(rotation);
    pending_->hasMoveRotation = true;
    pending_->wakeRequested = true;
    QueueSync();
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::WakeUp() {
    pending_->wakeRequested = true;
    QueueSync();
}

void Rigidbody::OnEnable() { World::Current().GetSystem<PhysicsSystem>().Register(*this); }

void Rigidbody::OnDisable() {
    // The lookup may find no physics system, and then there is nothing to unregister from.
    if (auto* system = World::Current().FindSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (auto* system = World::Current().FindSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Rigidbody::OnTransformParentChanged() {
    if (auto* system = World::Current().FindSystem<PhysicsSystem>()) system->MarkStructureChanged();
}

}  // namespace engine
