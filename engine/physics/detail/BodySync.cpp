// Rigid bodies: built from their Rigidbody's settings and colliders, fed its script writes before a step,
// and written back to it after.
#include "engine/physics/detail/PhysicsWorld.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine {

using namespace detail;

void PhysicsSystem::Impl::RebuildBody(BodyState& b) {
    RemoveBody(b);
    b.rebuild = false;
    b.readd = false;
    Rigidbody& rb = *b.rb;
    b.kinematic = rb.isKinematic();
    b.settingsVersion = rb.settingsVersion_;
    btTransform bodyPose = BodyWorldPose(b);
    btTransform toBody = bodyPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    b.layerBits = 0;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderState& c = *b.children[i];
        c.childIndex = static_cast<int>(i);
        c.childLocal = toBody * ShapeWorldPose(c);
        c.syncedChange = SettledChange(c.collider->transform());
        compound->addChildShape(c.childLocal, c.shape.get());
        b.layerBits |= 1u << c.layer;
    }
    // A lone child turned as the body is needs no compound, which is much cheaper to collide: the body is
    // simulated at the child's centre instead (a figure's capsule stands on its feet, the body's origin).
    bool direct = b.children.size() == 1 &&
                  SamePose(btTransform(b.children[0]->childLocal.getBasis()), btTransform::getIdentity());
    b.shapeOffset = direct ? btTransform(btMatrix3x3::getIdentity(), b.children[0]->childLocal.getOrigin())
                           : btTransform::getIdentity();
    if (direct) compound.reset();
    btCollisionShape* shape = b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                              : direct           ? b.children[0]->shape.get()
                                                 : static_cast<btCollisionShape*>(compound.get());
    btScalar mass = b.kinematic ? 0 : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = kFriction;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(kTagBody);
        b.body->setUserPointer(&b);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    int bodyFlags = b.body->getFlags();
    bodyFlags =
        rb.useGravity() ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(bodyFlags);
    b.body->setDamping(1.0f - std::exp(-rb.drag()), 1.0f - std::exp(-rb.angularDrag()));
    uint32_t k = rb.constraints();
    b.body->setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                      k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                      k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    b.body->setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                       k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                       k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    b.body->setCenterOfMassTransform(bodyPose * b.shapeOffset);
    b.body->updateInertiaTensor();
    b.syncedChange = SettledChange(rb.transform());
    if (b.kinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!rb.useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void PhysicsSystem::Impl::SyncBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();
    Rigidbody::Pending& pending = rb.pending_;
    if (pending.hasMovePosition || pending.hasMoveRotation) {
        btTransform current = body.getWorldTransform() * b.shapeOffset.inverse();
        Vector3 p = pending.hasMovePosition ? pending.movePosition : FromBt(current.getOrigin());
        Quaternion q = pending.hasMoveRotation ? pending.moveRotation : FromBt(current.getRotation());
        pending.hasMovePosition = pending.hasMoveRotation = false;
        if (b.kinematic) {
            body.setWorldTransform(Pose(p, q) * b.shapeOffset);  // swept: the step derives its velocity
            b.movedByScript = true;
        } else {
            body.setCenterOfMassTransform(Pose(p, q) * b.shapeOffset);
            body.activate(true);
        }
        MarkAabbStale(body, b.aabbStale);
        b.syncedChange = SettledChange(t);
    } else if (t.changeCount() != b.syncedChange) {
        b.syncedChange = SettledChange(t);
        btTransform target = Pose(t.position(), t.rotation()) * b.shapeOffset;
        if (b.kinematic) {
            // Placed, not swept: only MovePosition gives a kinematic body the velocity that drags
            // what rests on it.
            body.setWorldTransform(target);
            body.setInterpolationWorldTransform(target);
        } else {
            // A turn in place neither wakes a body nor keeps it awake: a figure facing its target while
            // it stands comes to rest like one that does not turn.
            // (Less than 0.1 mm off: the position read back through a parent, not a move.)
            const bool turnOnly =
                (target.getOrigin() - body.getWorldTransform().getOrigin()).length2() < 1e-8f;
            body.setCenterOfMassTransform(target);
            if (!turnOnly) body.activate(true);
        }
        MarkAabbStale(body, b.aabbStale);
    }
    if (b.kinematic) {
        pending.Delivered();
        b.velocityBeforeStep = vec3::zero;
        return;
    }
    if (pending.velocityWritten) body.setLinearVelocity(ToBt(rb.velocity_));
    if (pending.angularVelocityWritten) body.setAngularVelocity(ToBt(rb.angularVelocity_));
    if (pending.deltaV != vec3::zero)
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(pending.deltaV) * body.getLinearFactor());
    if (pending.deltaW != vec3::zero)
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(pending.deltaW) * body.getAngularFactor());
    if (pending.force != vec3::zero) body.applyCentralForce(ToBt(pending.force));
    if (pending.torque != vec3::zero) body.applyTorque(ToBt(pending.torque));
    if (pending.wakeRequested || pending.velocityWritten || pending.angularVelocityWritten)
        body.activate(true);
    pending.Delivered();
    b.velocityBeforeStep = FromBt(body.getLinearVelocity());
}

namespace {
// Where the body's transform is, from where Bullet simulates it.
btTransform TransformPose(const BodyState& b) {
    const btTransform& simulated = b.body->getWorldTransform();
    if (b.shapeOffset.getOrigin().isZero()) return simulated;
    return btTransform(simulated.getBasis(),
                       simulated.getOrigin() - simulated.getBasis() * b.shapeOffset.getOrigin());
}

// Writes a step's pose to the transform without queueing the body and its colliders for the next sync:
// the pose is the one they are synced to. Other watchers of the transform hear it as usual.
void WritePose(BodyState& b, Transform& t, const btTransform& pose, std::vector<BodyState*>& bodyQueue,
               std::vector<ColliderState*>& colliderQueue) {
    b.queue = nullptr;
    for (ColliderState* c : b.children) c->queue = nullptr;
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.queue = &bodyQueue;
    for (ColliderState* c : b.children) c->queue = &colliderQueue;
}
}  // namespace

void PhysicsSystem::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rb;
        Transform& t = rb.transform();
        if (b.kinematic) {
            if (!b.movedByScript) continue;
            b.movedByScript = false;
            WritePose(b, t, TransformPose(b), changedBodies, changedColliders);
        } else {
            // A body that slept through the step (and was written back once asleep) did not move.
            const bool resting = !b.body->isActive();
            if (resting && b.restWritten) continue;
            b.restWritten = resting;
            WritePose(b, t, TransformPose(b), changedBodies, changedColliders);
            rb.velocity_ = FromBt(b.body->getLinearVelocity());
            rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
            rb.sleeping_ = resting;
            MarkAabbStale(*b.body, b.aabbStale);  // the step moved it after bounding it
        }
        b.syncedChange = SettledChange(t);
        // Compound children moved with the body; their offsets did not change.
        for (ColliderState* c : b.children) c->syncedChange = SettledChange(c->collider->transform());
    }
}

}  // namespace engine
