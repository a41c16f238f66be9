/*
 * Builds small physics scenes and turns the contact callbacks they cause into text that a test can
 * count. Box makes a named collider object and Body gives it a rigidbody; a Recorder added to such
 * an object appends one line per callback to the ContactLog it points at. The step number in a
 * line is read from World::Current(), so a World must be alive while callbacks are recorded.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Every contact callback, as "receiver kind other @step", in the order delivered.
struct ContactLog {
    std::vector<std::string> lines;
    // Finds lines that start with both words and their trailing spaces, so receiver "A" matches "A
    // TriggerEnter B @3" but not a line that starts with "AB".
    int Count(const std::string& receiver, const std::string& kind) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.rfind(receiver + " " + kind + " ", 0) == 0) ++n;
        return n;
    }
    int CountFor(const std::string& receiver) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.rfind(receiver + " ", 0) == 0) ++n;
        return n;
    }
};

// Names a layer for the test, as a game names its layers at start.
inline int NamedLayer(int layer, const char* name) {
    EXPECT_TRUE(engine::Layers::SetLayerName(layer, name));
    return layer;
}

// Rounds instead of truncating, because summed float time can fall just short of a multiple of
// 0.02: 0.0599 still gives step 3.
inline long FixedStep() { return std::lround(engine::World::Current().clock().fixedTime / 0.02); }

class Recorder : public engine::Behaviour {
public:
    ENGINE_COMPONENT(Recorder)
    explicit Recorder(ContactLog* log = nullptr) : log(log) {}
    // Not owned. It must be set before the first contact and outlive the recorder, as Add uses it
    // without a null check.
    ContactLog* log;

    void Add(const char* kind, engine::Collider& other) {
        log->lines.push_back(gameObject().name + " " + kind + " " + other.gameObject().name + " @" +
                             std::to_string(FixedStep()));
    }
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", *c.collider); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", *c.collider); }
    void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", other); }
};

// The size is in full edge lengths: a box at z 3 with depth 1 has its near face at z 2.5.
inline engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                               int layer = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->layer = layer;
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return object;
}

inline engine::Rigidbody* Body(engine::GameObject* object, bool kinematic, bool gravity = true) {
    auto* rb = object->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
}

constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame

}  // namespace physics_test
