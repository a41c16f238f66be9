/*
 * Moves the camera's transform toward its follow target and then aims it from the position just
 * reached, while enabling and disabling add it to the rig and remove it.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"

namespace engine {

void VirtualCamera::UpdatePose(float deltaSeconds) {
    Transform& self = transform();
    Vector3 position = self.position();
    if (Transform* target = follow.get()) {
        const Vector3 goal = target->position() + followOffset;
        // The remaining offset shrinks by exp(-dt / damping): with damping 0.2, a 0.2 s step
        // leaves about 37% of it, as do two 0.1 s steps.
        if (snap_ || damping <= 0)
            position = goal;
        else if (deltaSeconds > 0)
            position = goal + (position - goal) * std::exp(-deltaSeconds / damping);
        self.SetPosition(position);
    }
    if (Transform* target = lookAt.get()) {
        const Vector3 direction = target->position() - position;
        // A target at the camera's own position gives no direction, so the rotation stays.
        if (glm::dot(direction, direction) > 1e-10f) self.SetRotation(LookRotation(direction));
    }
    snap_ = false;
}

void VirtualCamera::OnEnable() {
    CameraRig& rig = World::Current().GetSystem<CameraRig>();
    enableOrder_ = rig.NextEnableOrder();
    snap_ = true;
    rig.Add(this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = World::Current().FindSystem<CameraRig>()) rig->Remove(this);
}

}  // namespace engine
