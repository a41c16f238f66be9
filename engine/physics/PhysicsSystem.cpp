/*
 * Keeps a heap record for each registered collider and rigid body, and drives the simulation step
 * over them. Registering links component and record both ways and makes the record watch the
 * transform, so that a later change puts it on a queue for the next sync. Unregistering must undo
 * each of those links before the record is freed. The collision matrix and gravity live in the
 * same shared Impl.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

// The world, its synchronisation and the contacts live in detail/, the queries in PhysicsQueries.cpp.
namespace engine {

using namespace detail;

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Run(FrameStage stage, float deltaSeconds) {
    if (stage != FrameStage::Physics || deltaSeconds <= 0) return;
    Impl& s = *impl_;
    s.Sync(true);
    // One substep as long as the whole delta: 0.02 s in gives a single 0.02 s step, with no
    // remainder carried into the next call.
    s.world.stepSimulation(deltaSeconds, 1, deltaSeconds);
    // Poses go back before events are delivered, so callbacks read transforms that match this
    // step.
    s.WriteBack();
    s.CollectContacts(s.collected);
    s.DeliverEvents();
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.state_) return;
    Impl& s = *impl_;
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->handle = collider.handle();
    // Serials order contact pairs, and a collider registered again gets a new one, so pairs from
    // its earlier registration no longer match it.
    state->serial = s.nextSerial++;
    // Keeps the layer usable as a shift count in a 32-bit mask: 33 becomes 1.
    state->layer = collider.gameObject().layer & 31;
    state->body = s.FindBody(collider);
    state->queue = &s.changedColliders;
    collider.state_ = state.get();
    collider.transform().AddWatcher(*state);
    state->Queue();
    s.colliders.push_back(std::move(state));
}

void PhysicsSystem::Unregister(Collider& collider) {
    ColliderState* c = collider.state_;
    if (!c) return;
    Impl& s = *impl_;
    s.Detach(*c);
    collider.transform().RemoveWatcher(*c);
    // The queue holds raw pointers, so the record must leave it before it is freed below.
    if (c->queued) std::erase(s.changedColliders, c);
    collider.state_ = nullptr;
    std::erase_if(s.colliders, [&](const auto& p) { return p.get() == c; });
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (body.state_) return;
    Impl& s = *impl_;
    auto state = std::make_unique<BodyState>();
    state->rb = &body;
    state->handle = body.handle();
    state->serial = s.nextBodySerial++;
    state->queue = &s.changedBodies;
    body.state_ = state.get();
    body.transform().AddWatcher(*state);
    state->Queue();
    s.bodies.push_back(std::move(state));
    s.structureDirty = true;
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    BodyState* b = body.state_;
    if (!b) return;
    Impl& s = *impl_;
    // Colliders can outlive their body: each drops its pointer to the record freed below and is
    // queued to be synced without it.
    for (auto& c : s.colliders) {
        if (c->body != b) continue;
        s.RemoveProxy(*c);
        c->inCompound = false;
        c->childIndex = -1;
        c->body = nullptr;
        c->dirty = true;
        c->Queue();
    }
    s.RemoveBody(*b);
    body.transform().RemoveWatcher(*b);
    if (b->queued) std::erase(s.changedBodies, b);
    body.state_ = nullptr;
    std::erase_if(s.bodies, [&](const auto& p) { return p.get() == b; });
    s.structureDirty = true;
}

// The components' own change notes live here, where their physics state is known.
void Collider::MarkShapeChanged() {
    ++shapeVersion_;
    if (state_) state_->Queue();
}

void Rigidbody::QueueSync() {
    if (state_) state_->Queue();
}

void PhysicsSystem::MarkStructureChanged() { impl_->structureDirty = true; }

void PhysicsSystem::SetCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("Physics::SetCollision: layers must be in 0..31");
        return;
    }
    Impl& s = *impl_;
    // The matrix stays symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change
    // together. Setting a pair to what it already is leaves the dirty flag alone.
    uint32_t beforeA = s.matrix[layerA], beforeB = s.matrix[layerB];
    if (collide) {
        s.matrix[layerA] |= 1u << layerB;
        s.matrix[layerB] |= 1u << layerA;
    } else {
        s.matrix[layerA] &= ~(1u << layerB);
        s.matrix[layerB] &= ~(1u << layerA);
    }
    if (beforeA != s.matrix[layerA] || beforeB != s.matrix[layerB]) s.matrixDirty = true;
}

bool PhysicsSystem::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return impl_->LayersCollide(layerA, layerB);
}

Vector3 PhysicsSystem::gravity() const { return impl_->gravity; }

void PhysicsSystem::SetGravity(Vector3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet's world passes new gravity on to active bodies only, so sleeping ones are set and
    // woken here.
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->rb->useGravity() && !b->kinematic) {
            b->body->setGravity(ToBt(gravity));
            b->body->activate(true);
        }
}

int PhysicsSystem::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsSystem::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
// Pairs that no behaviour listens to are dropped when contacts are collected, so they are not
// counted.
int PhysicsSystem::touchingPairCount() const { return static_cast<int>(impl_->touching.size()); }
int PhysicsSystem::lastSyncCount() const { return impl_->lastSyncCount; }

}  // namespace engine
