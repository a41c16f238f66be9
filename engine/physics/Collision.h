#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};     // world space, pointing from the other collider towards this one
    float separation = 0;  // metres; negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a behaviour hears about a physical contact. Pointers are valid during the callback only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    // The other side's body object, or its collider's object when it has no body.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;
    Vector3 relativeVelocity{0};  // metres per second, other relative to this
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace engine
