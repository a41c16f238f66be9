/*
 * Moves its own object to the virtual camera that CameraRig picks, cutting or blending when the
 * pick changes. What is shown, and the blend's start pose and clock, persist between frames, so
 * Place has to run once per frame with that frame's time step.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

namespace engine {

void CameraBrain::Place(VirtualCamera* best, float deltaSeconds) {
    Transform& self = transform();
    Camera* camera = GetComponent<Camera>();
    Shown& shown = shown_;
    if (!best) {
        // Forgetting the active camera makes the next one a cut; the transform stays where it was.
        shown.active = nullptr;
        shown.blending = false;
        return;
    }
    if (best != shown.active.get()) {
        if (shown.active && blendTime > 0) {
            // Blend from the outgoing camera while it lives; mid-blend, from the pose shown now.
            shown.from = shown.blending ? nullptr : shown.active;
            // Taken before the transform is overwritten below. When a blend is interrupted this
            // pose stays fixed as the start, so the view does not jump.
            shown.fromPosition = self.position();
            shown.fromRotation = self.rotation();
            shown.fromFieldOfView = camera ? camera->fieldOfView : 0;
            shown.blending = true;
            shown.blendElapsed = 0;
        } else {
            shown.blending = false;
        }
        shown.active = best;
    }

    Vector3 position = best->transform().position();
    Quaternion rotation = best->transform().rotation();
    float fieldOfView = best->fieldOfView > 0 ? best->fieldOfView : (camera ? camera->fieldOfView : 0);
    if (shown.blending) {
        shown.blendElapsed += std::max(0.0f, deltaSeconds);
        const float t = std::min(1.0f, shown.blendElapsed / blendTime);
        if (t >= 1) {
            shown.blending = false;
            shown.from = nullptr;
        } else {
            // An outgoing camera that is still enabled keeps refreshing the start pose, so the
            // blend follows its motion; once it is disabled the last stored pose is used.
            if (VirtualCamera* from = shown.from.get(); from && from->isActiveAndEnabled()) {
                shown.fromPosition = from->transform().position();
                shown.fromRotation = from->transform().rotation();
                if (from->fieldOfView > 0) shown.fromFieldOfView = from->fieldOfView;
            }
            // Smoothstep, with zero speed at both ends: 0.125 s into a 0.5 s blend t is 0.25 and
            // eased is about 0.156.
            const float eased = t * t * (3 - 2 * t);
            position = shown.fromPosition + (position - shown.fromPosition) * eased;
            rotation = Slerp(shown.fromRotation, rotation, eased);
            fieldOfView = shown.fromFieldOfView + (fieldOfView - shown.fromFieldOfView) * eased;
        }
    }
    self.SetPositionAndRotation(position, rotation);
    if (camera && fieldOfView > 0) camera->fieldOfView = fieldOfView;
}

void CameraBrain::OnEnable() { World::Current().GetSystem<CameraRig>().Add(this); }

void CameraBrain::OnDisable() {
    if (auto* rig = World::Current().FindSystem<CameraRig>()) rig->Remove(this);
}

}  // namespace engine
