#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// On the main camera's object: each frame, after LateUpdate and the virtual cameras' own moves, puts its
// transform (and the field of view of its Camera, if the virtual camera sets one) at the enabled virtual
// camera of highest priority. When that one changes it blends there over `blendTime` with an ease in-out;
// the first camera, and any after a time without one, is cut to.
class CameraBrain : public Component {
public:
    ENGINE_COMPONENT(CameraBrain)
    CameraBrain() = default;
    CameraBrain(const CameraBrain& other);

    float blendTime = 0.5f;  // seconds, >= 0

    VirtualCamera* activeVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }

    // Internal to the rig.
    void Place(VirtualCamera* best, float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> active_;
    bool blending_ = false;
    float blendElapsed_ = 0;
    Ref<VirtualCamera> from_;  // the camera blended from, while it lives; else the pose below
    Vector3 fromPosition_{0};
    Quaternion fromRotation_{1, 0, 0, 0};
    float fromFieldOfView_ = 0;
};

}  // namespace engine
