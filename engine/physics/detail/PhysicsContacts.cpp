// Contacts are read from the manifolds after the step and handed out afterwards, never from inside the
// solver, so a callback may add, remove or query anything.
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <typeinfo>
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

// A behaviour with a collision or trigger callback (a subclass without its own ENGINE_COMPONENT line
// hides which it has, so it counts as one).
bool Listens(const Component& component) {
    const FrameHooks hooks = component.frameHooks();
    if (hooks.contacts) return true;
    return hooks.type && *hooks.type != typeid(component) && dynamic_cast<const Behaviour*>(&component);
}

bool HasListener(const GameObject& object) {
    for (const auto& component : object.components())
        if (Listens(*component)) return true;
    return false;
}

// Whether anything would hear of a contact of this collider: a pair nobody hears is not kept at all.
bool Heard(const ColliderState& c) {
    const GameObject& own = c.collider->gameObject();
    if (HasListener(own)) return true;
    return c.body && &c.body->rb->gameObject() != &own && HasListener(c.body->rb->gameObject());
}

void CollectListeners(ObjectHandle receiver, std::vector<ObjectHandle>& out) {
    auto* object = static_cast<GameObject*>(detail::ResolveHandle(receiver));
    if (!object || !object->activeInHierarchy() || object->destroyRequested()) return;
    for (const auto& component : object->components())
        if (Listens(*component)) out.push_back(component->handle());
}

// The listening behaviours of the side's receivers (its collider's object, then its body's), as handles.
void CollectBehaviours(const Side& side, std::vector<ObjectHandle>& out) {
    out.clear();
    Object* collider = detail::ResolveHandle(side.collider);
    if (!collider) return;
    CollectListeners(static_cast<Collider*>(collider)->gameObject().handle(), out);
    if (side.bodyObject.index) CollectListeners(side.bodyObject, out);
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

void FillCollision(Collision& collision, const PairInfo& info, bool forA, Collider* self, Collider* other) {
    const Side& otherSide = forA ? info.b : info.a;
    const Side& selfSide = forA ? info.a : info.b;
    collision.collider = other;
    collision.thisCollider = self;
    collision.rigidbody = static_cast<Rigidbody*>(detail::ResolveHandle(otherSide.body));
    collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
    collision.transform = &collision.gameObject->transform();
    collision.relativeVelocity = otherSide.velocity - selfSide.velocity;
    collision.contacts.clear();
    for (int i = 0; i < info.contactCount; ++i) {
        ContactPoint contact = info.contacts[i];
        if (!forA) contact.normal = -contact.normal;
        contact.thisCollider = self;
        contact.otherCollider = other;
        collision.contacts.push_back(contact);
    }
}
}  // namespace

void PhysicsSystem::Impl::CollectContacts(ContactList& now) {
    unsorted.clear();
    PairKey unheard{0, 0};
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
            const PairKey key{a->serial, b->serial};
            // A manifold's points mostly belong to one pair: a new entry only when the pair changes; the
            // same pair met again in another manifold is merged below.
            if (unsorted.empty() || !(unsorted.back().first == key)) {
                if (key == unheard) continue;
                if (!Heard(*a) && !Heard(*b)) {
                    unheard = key;
                    continue;
                }
                PairInfo& info = unsorted.emplace_back(key, PairInfo{}).second;
                info.trigger = trigger;
                info.a = MakeSide(*a);
                info.b = MakeSide(*b);
            }
            PairInfo& info = unsorted.back().second;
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
    // In key order, a pair's entries in the order they were met, then merged into the first of them. The
    // entries are large: their keys are sorted, with the place met as the tie-break.
    order.clear();
    for (size_t i = 0; i < unsorted.size(); ++i) order.emplace_back(unsorted[i].first, i);
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
        return x.first < y.first || (x.first == y.first && x.second < y.second);
    });
    now.clear();
    for (const auto& [key, index] : order) {
        const PairInfo& from = unsorted[index].second;
        if (!now.empty() && now.back().first == key) {
            PairInfo& into = now.back().second;
            for (int k = 0; k < from.contactCount && into.contactCount < 4 && !into.trigger; ++k)
                into.contacts[into.contactCount++] = from.contacts[k];
            continue;
        }
        now.emplace_back(key, from);
    }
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
        // A buffer of its own for each side: a callback may deliver further events.
        if (deliveryDepth == deliveryBuffers.size()) deliveryBuffers.emplace_back();
        DeliveryBuffer& buffer = deliveryBuffers[deliveryDepth];
        std::vector<ObjectHandle>& listeners = buffer.listeners;
        CollectBehaviours(side, listeners);
        if (listeners.empty()) continue;
        ++deliveryDepth;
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
            Collision& collision = buffer.collision;
            FillCollision(collision, info, forA, self, other);
            Deliver(listeners, [&](Behaviour& b) {
                if (phase == ContactPhase::Enter)
                    b.OnCollisionEnter(collision);
                else if (phase == ContactPhase::Stay)
                    b.OnCollisionStay(collision);
                else
                    b.OnCollisionExit(collision);
            });
        }
        --deliveryDepth;
    }
}

void PhysicsSystem::Impl::DeliverEvents() {
    // Exits of pairs that changed kind go first: a solid pair turned trigger must end before its trigger
    // enter, which the trigger-before-collision order would otherwise deliver first.
    kindChangeExits.clear();
    triggerEvents.clear();
    collisionEvents.clear();
    auto add = [&](const PairInfo& info, ContactPhase phase) {
        (info.trigger ? triggerEvents : collisionEvents).push_back({&info, phase});
    };
    const ContactList& now = collected;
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
    // The lists trade buffers, so the events' records stay where they are: the exits' in `collected`.
    std::swap(touching, collected);
    // Callbacks may register, unregister or query; events refer to objects by handle only.
    for (const ContactEvent& e : kindChangeExits) DeliverPair(*e.info, e.phase);
    for (const ContactEvent& e : triggerEvents) DeliverPair(*e.info, e.phase);
    for (const ContactEvent& e : collisionEvents) DeliverPair(*e.info, e.phase);
}

}  // namespace engine
