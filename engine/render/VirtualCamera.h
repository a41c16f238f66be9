#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// A camera position the CameraBrain can show: the enabled virtual camera of highest priority is shown.
// Each frame (after LateUpdate) it moves its own transform to the follow target + `followOffset` (world
// axes), damped, and turns to look at the look-at target. With neither target it stays where it is.
class VirtualCamera : public Component {
public:
    ENGINE_COMPONENT(VirtualCamera)

    Ref<Transform> follow;
    Ref<Transform> lookAt;
    int priority = 10;  // larger wins; equal priorities: the one enabled last
    Vector3 followOffset{0, 6, -10};
    float damping = 0.2f;      // seconds, time constant of the approach to the follow point; 0 = rigid
    float fieldOfView = 0.0f;  // degrees given to the camera while shown; 0 keeps the camera's own

    // Moves to the follow point and aim at once on the next update (no damping), e.g. after a teleport.
    void SnapToTarget() { snap_ = true; }

    // Internal to the rig.
    void UpdatePose(float deltaSeconds);
    uint64_t enableOrder() const { return enableOrder_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    NotCopied<bool, true> snap_;
    NotCopied<uint64_t> enableOrder_;
};

}  // namespace engine
