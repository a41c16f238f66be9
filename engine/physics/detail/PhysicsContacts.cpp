// Contacts are read from the manifolds after the step and handed out afterwards, never from inside the
// solver, so a callback may add, remove or query anything.
#include "engine/physics/detail/PhysicsWorld.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine {

using namespace detail;

namespace {
// Contacts farther apart than this (metres) do not count as touching.
constexpr float kContactOffset = 0.01f;

Side MakeSide(const ColliderState& c) {
    Side side;
    side.collider = c.handle;
    side.serial = c.serial;
    if (c.body) {
        side.body = c.body->handle;
        GameObject& bodyObject = c.body->rb->gameObject();
        if (&bodyObject != &c.collider->gameObject()) side.bodyObject = bodyObject.handle();
        side.velocity = c.body->velocityBeforeStep;
        if (!c.body->kinematic) {
            side.awake = c.body->body->isActive();
            side.asleep = !side.awake;
        }
    }
    return side;
}

void CollectReceivers(const Side& side, std::vector<ObjectHandle>& out) {
    Object* collider = detail::ResolveHandle(side.collider);
    if (!collider) return;
    out.push_back(static_cast<Collider*>(collider)->gameObject().handle());
    if (side.bodyObject.index) out.push_back(side.bodyObject);
}

// The behaviours of the side's receivers (its collider's object, then its body's), as handles.
void CollectBehaviours(const Side& side, std::vector<ObjectHandle>& out) {
    out.clear();
    std::vector<ObjectHandle> receivers;
    CollectReceivers(side, receivers);
    for (ObjectHandle handle : receivers) {
        auto* object = static_cast<GameObject*>(detail::ResolveHandle(handle));
        if (!object || !object->activeInHierarchy() || object->destroyRequested()) continue;
        for (const auto& component : object->components())
            if (dynamic_cast<Behaviour*>(component.get())) out.push_back(component->handle());
    }
}

// Calls `call` on each behaviour that may still hear it: alive, on an active object.
template <class Call>
void Deliver(const std::vector<ObjectHandle>& behaviours, Call call) {
    for (ObjectHandle handle : behaviours) {
        auto* behaviour = static_cast<Behaviour*>(detail::ResolveHandle(handle));
        if (!behaviour || !behaviour->gameObject().activeInHierarchy() ||
            behaviour->gameObject().destroyRequested())
            continue;
        call(*behaviour);
    }
}

Collision MakeCollision(const PairInfo& info, bool forA, Collider* self, Collider* other) {
    Collision collision;
    const Side& otherSide = forA ? info.b : info.a;
    const Side& selfSide = forA ? info.a : info.b;
    collision.collider = other;
    collision.thisCollider = self;
    collision.rigidbody = static_cast<Rigidbody*>(detail::ResolveHandle(otherSide.body));
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
    collision.transform = &collision.gameObject->transform();
    collision.relativeVelocity = otherSide.velocity - selfSide.velocity;
    for (int i = 0; i < info.contactCount; ++i) {
        ContactPoint contact = info.contacts[i];
        if (!forA) contact.normal = -contact.normal;
        contact.thisCollider = self;
        contact.otherCollider = other;
        collision.contacts.push_back(contact);
    }
    return collision;
}
}  // namespace

ContactMap PhysicsSystem::Impl::CollectContacts() const {
    ContactMap now;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // A speculative contact that pushed this step counts too, so the enter comes with the impact.
            if (p.getDistance() > kContactOffset && p.getAppliedImpulse() <= 0) continue;
            ColliderState* c0 = Resolve(m->getBody0(), p.m_index0);
            ColliderState* c1 = Resolve(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->body && c0->body == c1->body) continue;
            if (!LayersCollide(c0->layer, c1->layer)) continue;
            bool trigger = c0->trigger || c1->trigger;
            if (!c0->body && !c1->body) continue;
            if (!trigger && !((c0->body && !c0->body->kinematic) || (c1->body && !c1->body->kinematic)))
                continue;
            bool swap = c1->serial < c0->serial;
            ColliderState* a = swap ? c1 : c0;
            ColliderState* b = swap ? c0 : c1;
            auto [it, added] = now.try_emplace(PairKey{a->serial, b->serial});
            PairInfo& info = it->second;
            if (added) {
                info.trigger = trigger;
                info.a = MakeSide(*a);
                info.b = MakeSide(*b);
            }
            if (trigger || info.contactCount >= 4) continue;
            // Bullet's normal lies on body 1 and points towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            if (swap) normal = -normal;
            ContactPoint contact;
            contact.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            contact.normal = normal;
            contact.separation = p.getDistance();
            info.contacts[info.contactCount++] = contact;
        }
    }
    return now;
}

bool PhysicsSystem::Impl::StillRegistered(const Side& side, Collider* collider) {
    return collider && collider->state_ && collider->state_->serial == side.serial;
}

void PhysicsSystem::Impl::DeliverPair(const PairInfo& info, ContactPhase phase) {
    auto* colliderA = static_cast<Collider*>(detail::ResolveHandle(info.a.collider));
    auto* colliderB = static_cast<Collider*>(detail::ResolveHandle(info.b.collider));
    if (!colliderA || !colliderB) return;  // a destroyed collider is silent, and so is its partner
    bool aHears = StillRegistered(info.a, colliderA);
    bool bHears = StillRegistered(info.b, colliderB);
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
        bool forA = sideIndex == 0;
        if (!(forA ? aHears : bHears)) continue;
        Collider* self = forA ? colliderA : colliderB;
        Collider* other = forA ? colliderB : colliderA;
        const Side& side = forA ? info.a : info.b;
        static thread_local std::vector<ObjectHandle> behaviours;
        CollectBehaviours(side, behaviours);
        if (behaviours.empty()) continue;
        std::vector<ObjectHandle> listeners = behaviours;  // a callback may deliver further events
        if (info.trigger) {
            Deliver(listeners, [&](Behaviour& b) {
                if (phase == ContactPhase::Enter)
                    b.OnTriggerEnter(*other);
                else if (phase == ContactPhase::Stay)
                    b.OnTriggerStay(*other);
                else
                    b.OnTriggerExit(*other);
            });
        } else {
            Collision collision = MakeCollision(info, forA, self, other);
            Deliver(listeners, [&](Behaviour& b) {
                if (phase == ContactPhase::Enter)
                    b.OnCollisionEnter(collision);
                else if (phase == ContactPhase::Stay)
                    b.OnCollisionStay(collision);
                else
                    b.OnCollisionExit(collision);
            });
        }
    }
}

void PhysicsSystem::Impl::DeliverEvents(ContactMap now) {
    struct Event {
        const PairInfo* info;
        ContactPhase phase;
    };
    // Exits of pairs that changed kind go first: a solid pair turned trigger must end before its trigger
    // enter, which the trigger-before-collision order would otherwise deliver first.
    std::vector<Event> kindChangeExits, triggerEvents, collisionEvents;
    auto add = [&](const PairInfo& info, ContactPhase phase) {
        (info.trigger ? triggerEvents : collisionEvents).push_back({&info, phase});
    };
    auto oldIt = touching.begin();
    auto newIt = now.begin();
    while (oldIt != touching.end() || newIt != now.end()) {
        if (newIt == now.end() || (oldIt != touching.end() && oldIt->first < newIt->first)) {
            add(oldIt->second, ContactPhase::Exit);
            ++oldIt;
        } else if (oldIt == touching.end() || newIt->first < oldIt->first) {
            add(newIt->second, ContactPhase::Enter);
            ++newIt;
        } else {
            // A pair that turned from trigger to solid (or back) ends and starts again.
            if (oldIt->second.trigger != newIt->second.trigger) {
                kindChangeExits.push_back({&oldIt->second, ContactPhase::Exit});
                add(newIt->second, ContactPhase::Enter);
            } else if (!Quiet(newIt->second)) {
                add(newIt->second, ContactPhase::Stay);
            }
            ++oldIt;
            ++newIt;
        }
    }
    ContactMap previous = std::move(touching);  // keeps the exits' records alive
    touching = std::move(now);
    // Callbacks may register, unregister or query; events refer to objects by handle only.
    for (const Event& e : kindChangeExits) DeliverPair(*e.info, e.phase);
    for (const Event& e : triggerEvents) DeliverPair(*e.info, e.phase);
    for (const Event& e : collisionEvents) DeliverPair(*e.info, e.phase);
}

}  // namespace engine
