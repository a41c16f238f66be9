#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct BodyState;
}

enum class ForceMode {
    Force,           // Δv = F·dt/m over the next step
    Acceleration,    // Δv = a·dt
    Impulse,         // Δv = F/m once
    VelocityChange,  // Δv = F once
};

// Bit flags for Rigidbody::SetConstraints.
struct RigidbodyConstraints {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1u << 1;
    static constexpr uint32_t FreezePositionY = 1u << 2;
    static constexpr uint32_t FreezePositionZ = 1u << 3;
    static constexpr uint32_t FreezeRotationX = 1u << 4;
    static constexpr uint32_t FreezeRotationY = 1u << 5;
    static constexpr uint32_t FreezeRotationZ = 1u << 6;
    static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

// A body moved by the physics world. Dynamic bodies are simulated and their pose is written back to the
// transform after every step; kinematic ones follow their transform (or MovePosition) and push dynamic ones.
// Forces, impulses and velocity writes take effect at the next fixed step; reads show the last step.
// Setting the transform of a dynamic body teleports it and keeps its velocity.
class Rigidbody : public Component {
public:
    // A copy keeps settings and velocity (given to its own body), never the physics world's state or
    // pending forces and moves.
    ENGINE_COMPONENT(Rigidbody)

    float mass() const { return mass_; }
    void SetMass(float kilograms);  // > 0; default 1
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity);
    float drag() const { return drag_; }
    void SetDrag(float perSecond);  // >= 0: linear velocity loses about drag·dt of itself per step
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);  // >= 0; default 0.05
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);

    Vector3 velocity() const { return velocity_; }                // metres per second
    void SetVelocity(Vector3 velocity);                           // ignored on kinematic bodies
    Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second, world axes
    void SetAngularVelocity(Vector3 radiansPerSecond);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Push away from `position`, fading linearly to nothing at `radius` (metres); `upwardsModifier` moves
    // the push origin that far below `position`, lifting what it pushes.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // World pose reached at the next fixed step: kinematic bodies sweep there (pushing what is in the way),
    // dynamic ones are placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 position() const;
    Quaternion rotation() const;

    bool IsSleeping() const { return sleeping_; }
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsSystem;
    void Touch();
    void QueueSync();  // something for the next sync to deliver
    NotCopied<detail::BodyState*> state_;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = RigidbodyConstraints::None;
    uint64_t settingsVersion_ = 1;

    Vector3 velocity_{0};
    Vector3 angularVelocity_{0};
    // What the next fixed step gives the body. A new or copied component's own velocities count as
    // written, so its body starts with them.
    struct Pending {
        bool velocityWritten = true;
        bool angularVelocityWritten = true;
        Vector3 force{0};   // newtons
        Vector3 deltaV{0};  // metres per second
        Vector3 torque{0};
        Vector3 deltaW{0};
        bool hasMovePosition = false;
        bool hasMoveRotation = false;
        Vector3 movePosition{0};
        Quaternion moveRotation{1, 0, 0, 0};
        bool wakeRequested = false;
        // The step took the forces and velocities (moves are cleared where they are taken).
        void Delivered() {
            force = deltaV = torque = deltaW = Vector3(0);
            velocityWritten = angularVelocityWritten = wakeRequested = false;
        }
    };
    NotCopied<Pending> pending_;
    NotCopied<bool> sleeping_;
};

}  // namespace engine
