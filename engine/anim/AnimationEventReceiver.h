#pragma once
#include <string_view>

namespace engine {

// Implemented by components that take the animation events of the Animator on their object, such as a
// shooting clip's release moment ("DoRangedAttack"). Delivered after LateUpdate, in the animation stage.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view name) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace engine
