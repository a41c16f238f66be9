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

    float blendTime = 0.5f;  // seconds, >= 0

    VirtualCamera* activeVirtualCamera() const { return shown_->active.get(); }
    bool IsBlending() const { return shown_->blending; }

    // Internal to the rig.
    void Place(VirtualCamera* best, float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    // What is shown and the blend under way: a copy starts with neither.
    struct Shown {
        Ref<VirtualCamera> active;
        bool blending = false;
        float blendElapsed = 0;
        Ref<VirtualCamera> from;  // the camera blended from, while it lives; else the pose below
        Vector3 fromPosition{0};
        Quaternion fromRotation{1, 0, 0, 0};
        float fromFieldOfView = 0;
    };
    NotCopied<Shown> shown_;
};

}  // namespace engine
