#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

namespace engine {

CameraBrain::CameraBrain(const CameraBrain& other) : Component(other), blendTime(other.blendTime) {}

void CameraBrain::Place(VirtualCamera* best, float deltaSeconds) {
    Transform& self = transform();
    Camera* camera = GetComponent<Camera>();
    if (!best) {
        active_ = nullptr;
        blending_ = false;
        return;
    }
    if (best != active_.get()) {
        if (active_ && blendTime > 0) {
            // Blend from the outgoing camera while it lives; mid-blend, from the pose shown now.
            from_ = blending_ ? nullptr : active_;
            fromPosition_ = self.position();
            fromRotation_ = self.rotation();
            fromFieldOfView_ = camera ? camera->fieldOfView : 0;
            blending_ = true;
            blendElapsed_ = 0;
        } else {
            blending_ = false;
        }
        active_ = best;
    }

    Vector3 position = best->transform().position();
    Quaternion rotation = best->transform().rotation();
    float fieldOfView = best->fieldOfView > 0 ? best->fieldOfView : (camera ? camera->fieldOfView : 0);
    if (blending_) {
        blendElapsed_ += std::max(0.0f, deltaSeconds);
        const float t = std::min(1.0f, blendElapsed_ / blendTime);
        if (t >= 1) {
            blending_ = false;
            from_ = nullptr;
        } else {
            if (VirtualCamera* from = from_.get(); from && from->isActiveAndEnabled()) {
                fromPosition_ = from->transform().position();
                fromRotation_ = from->transform().rotation();
                if (from->fieldOfView > 0) fromFieldOfView_ = from->fieldOfView;
            }
            const float eased = t * t * (3 - 2 * t);
            position = fromPosition_ + (position - fromPosition_) * eased;
            rotation = Slerp(fromRotation_, rotation, eased);
            fieldOfView = fromFieldOfView_ + (fieldOfView - fromFieldOfView_) * eased;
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
