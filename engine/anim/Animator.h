#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Plays an AnimatorController on the stick-figure bones found by name under its object (see StickBone).
// Each frame, in the animation stage after LateUpdate and scaled by the game's time, it takes at most one
// transition, advances the state, raises the events that playback passed (to every AnimationEventReceiver
// on its object) and poses the bones, cross-fading after a transition.
//
// Parameter names are case-sensitive; an unknown name or a wrong type is warned about and ignored. A
// trigger stays set until a transition consumes it or it is reset. Deactivating the object resets the
// parameters and the state (unless `keepStateOnDisable`); disabling only the component pauses it.
class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator)
    Animator();  // the stick figure's controller

    void SetController(std::shared_ptr<const AnimatorController> controller);  // resets parameters and state
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // bools and triggers
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    float speed = 1;  // playback multiplier, >= 0
    bool keepStateOnDisable = false;

    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    float stateTime() const { return time_; }  // seconds of playback (speeds applied) in the current state
    float normalizedTime() const;  // cycles played in the current state: 1.5 = half-way through the second
    bool IsInTransition() const { return blendElapsed_ < blendDuration_; }

    // Advances by `seconds` of game time. The animation stage calls it for every active, enabled animator.
    void Tick(float seconds);
    // Finds the bones again and takes their present local pose as the rest pose.
    void Rebind();
    // Parameters to their defaults, the default state, bones back at rest.
    void ResetState();

    void OnEnable() override;
    void OnDisable() override;

private:
    int Parameter(std::string_view name, bool (*accepts)(AnimatorParameterType), const char* use) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void EvaluateTransitions();
    void Raise(const std::string& eventName);
    bool PoseDue() const;
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // per controller parameter
    int state_ = 0;
    float time_ = 0;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;

    struct BoneBinding {
        Ref<Transform> bone;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0};
        Quaternion fromRotation{1, 0, 0, 0};  // pose shown when the last transition began
        Vector3 fromPosition{0};
    };
    std::array<BoneBinding, kStickBoneCount> bones_;
    bool bound_ = false;
};

}  // namespace engine
