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
    if (!best) {
        shown_->active = nullptr;
        shown_->blending = false;
        return;
    }
    if (best != shown_->active.get()) {
        if (shown_->active && blendTime > 0) {
            // Blend from the outgoing camera while it lives; mid-blend, from the pose shown now.
            shown_->from = shown_->blending ? nullptr : shown_->active;
            shown_->fromPosition = self.position();
            shown_->fromRotation = self.rotation();
            shown_->fromFieldOfView = camera ? camera->fieldOfView : 0;
            shown_->blending = true;
            shown_->blendElapsed = 0;
        } else {
            shown_->blending = false;
        }
        shown_->active = best;
    }

    Vector3 position = best->transform().position();
    Quaternion rotation = best->transform().rotation();
    float fieldOfView = best->fieldOfView > 0 ? best->fieldOfView : (camera ? camera->fieldOfView : 0);
    if (shown_->blending) {
        shown_->blendElapsed += std::max(0.0f, deltaSeconds);
        const float t = std::min(1.0f, shown_->blendElapsed / blendTime);
        if (t >= 1) {
            shown_->blending = false;
            shown_->from = nullptr;
        } else {
            if (VirtualCamera* from = shown_->from.get(); from && from->isActiveAndEnabled()) {
                shown_->fromPosition = from->transform().position();
                shown_->fromRotation = from->transform().rotation();
                if (from->fieldOfView > 0) shown_->fromFieldOfView = from->fieldOfView;
            }
            const float eased = t * t * (3 - 2 * t);
            position = shown_->fromPosition + (position - shown_->fromPosition) * eased;
            rotation = Slerp(shown_->fromRotation, rotation, eased);
            fieldOfView = shown_->fromFieldOfView + (fieldOfView - shown_->fromFieldOfView) * eased;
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
