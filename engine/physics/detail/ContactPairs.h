#pragma once
// Private to the physics implementation: never include from a header outside engine/physics/detail.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine::detail {

// A touching pair by its colliders' registration serials, so the list sorts in registration order.
struct PairKey {
    uint64_t a, b;  // serials, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const = default;
};

// One collider of a pair, by handle only: callbacks may destroy anything before its event is delivered.
struct Side {
    ObjectHandle collider;
    ObjectHandle body;        // its Rigidbody, if any
    ObjectHandle bodyObject;  // the body's game object, if it differs from the collider's
    uint64_t serial = 0;
    Vector3 velocity{0};
    bool awake = false;   // a dynamic body that is simulated
    bool asleep = false;  // a dynamic body that sleeps
};

struct PairInfo {
    bool trigger = false;
    Side a, b;
    ContactPoint contacts[4];  // oriented for side a: normals point from b towards a
    int contactCount = 0;
};

// A pair whose bodies all rest: it stays touching, without a stay event.
inline bool Quiet(const PairInfo& info) {
    return (info.a.asleep || info.b.asleep) && !info.a.awake && !info.b.awake;
}

// The pairs of one step, sorted by key, one entry per pair. Kept between steps so that a step allocates
// nothing once the list has grown to the fight's size.
using ContactList = std::vector<std::pair<PairKey, PairInfo>>;

enum class ContactPhase { Enter, Stay, Exit };

}  // namespace engine::detail
