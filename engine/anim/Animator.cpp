/*
 * Runs a state machine that poses a stick figure's bones. Enabled animators register with
 * AnimatorSystem, which ticks them in the animation stage; a tick takes at most one transition,
 * advances the clip time, raises the events passed on the way and then sets the bones. Parameters
 * of every type are kept as floats in `values_`, at the same index as in the controller's
 * parameter list. Bones are bound by name on the first tick, and the pose they have then becomes
 * the rest pose on which clips are applied.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Ticks the active, enabled animators once per frame after LateUpdate.
class AnimatorSystem : public WorldSystem {
public:
    static std::vector<FrameStage> Stages() { return {FrameStage::Animation}; }

    void Run(FrameStage, float deltaSeconds) override {
        // Counts nested runs, since an event handler may cause the stage to run again. Slots are
        // swept out only when the outermost run ends, so the indexes of every loop in progress
        // stay valid.
        ++depth_;
        // Animators enabled by an event handler start next frame.
        for (size_t i = 0, n = animators_.size(); i < n; ++i)
            if (animators_[i]) animators_[i]->Tick(deltaSeconds);
        if (--depth_ == 0) std::erase(animators_, nullptr);
    }
    // Does not look for duplicates: an animator added twice would tick twice a frame, so each Add
    // needs its Remove.
    void Add(Animator* animator) { animators_.push_back(animator); }
    void Remove(Animator* animator) {
        auto it = std::find(animators_.begin(), animators_.end(), animator);
        if (it == animators_.end()) return;
        // During a run the slot is only emptied, because erasing would shift the following
        // animators and make the loop skip one.
        if (depth_ > 0)
            *it = nullptr;
        else
            animators_.erase(it);
    }

private:
    std::vector<Animator*> animators_;
    int depth_ = 0;
};

// Searches depth first below the root, without testing the root itself. The first match wins, so
// another object of the same name earlier in the hierarchy would be taken as the bone.
Transform* FindBone(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

// These tests are passed to Parameter. Reading is looser than writing: GetBool also accepts a
// trigger and GetFloat an int, while each setter takes its own type only.
bool IsBoolLike(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}
bool IsBool(AnimatorParameterType t) { return t == AnimatorParameterType::Bool; }
bool IsTrigger(AnimatorParameterType t) { return t == AnimatorParameterType::Trigger; }
bool IsFloat(AnimatorParameterType t) { return t == AnimatorParameterType::Float; }
bool IsInt(AnimatorParameterType t) { return t == AnimatorParameterType::Int; }
bool IsNumber(AnimatorParameterType t) { return IsFloat(t) || IsInt(t); }

}  // namespace

Animator::Animator() { SetController(AnimatorController::StickFigure()); }

// Drops all parameter values and the current state, but keeps the bones already bound. A null
// controller is allowed: ticks then do nothing and parameter lookups fail with a warning.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetState();
}

// Gives the index into `values_`, or -1 after a warning when the name is unknown or the type does
// not fit. Callers then ignore the write or return a zero value, so SetBool on a trigger changes
// nothing.
int Animator::Parameter(std::string_view name, bool (*accepts)(AnimatorParameterType),
                        const char* use) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 && accepts(controller_->parameters[index].type)) return index;
    Log::Warning("Animator of '" + gameObject().name + "': parameter '" + std::string(name) +
                 (index < 0 ? "' does not exist" : std::string("' is not a ") + use));
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, IsBool, "bool"); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, IsBoolLike, "bool");
    return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, IsFloat, "float"); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, IsNumber, "float");
    return i >= 0 ? values_[i] : 0.0f;
}
// Stored as a float, which holds whole numbers exactly only up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, IsInt, "int"); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, IsNumber, "int");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
// Stays set until a transition with a condition on it is taken, or until ResetTrigger or
// ResetState clears it, so it may fire many frames later.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, IsTrigger, "trigger"); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, IsTrigger, "trigger"); i >= 0) values_[i] = 0;
}
// The quiet way to ask: unlike the getters, it logs nothing for an unknown name.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states.size())) return {};
    return controller_->states[state_].name;
}

// Counts whole cycles too and is not wrapped: 5 seconds into a state 2 seconds long gives 2.5.
float Animator::normalizedTime() const {
    if (!controller_ || controller_->states.empty()) return 0;
    return time_ / controller_->states[state_].length;
}

void Animator::ResetState() {
    values_.clear();
    if (controller_)
        for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    // An out-of-range default is pulled to the nearest state: 5 becomes 2 when there are three
    // states. With no states it becomes 0, which is why Tick and normalizedTime test for an empty
    // list.
    state_ = controller_
                 ? std::clamp(controller_->defaultState, 0, std::max(0, int(controller_->states.size()) - 1))
                 : 0;
    time_ = 0;
    blendElapsed_ = blendDuration_ = 0;
    for (BoneBinding& b : bones_) {
        if (Transform* bone = b.bone.get()) {
            bone->SetLocalRotation(b.restRotation);
            bone->SetLocalPosition(b.restPosition);
        }
    }
}

// Takes the bones' present pose as the rest pose, so the figure must not be in the middle of a
// clip when this runs, or that clip's pose would be added to all later ones. Bones that are not
// found stay null and are skipped everywhere.
void Animator::Rebind() {
    bound_ = true;
    for (size_t i = 0; i < kStickBoneCount; ++i) {
        BoneBinding& b = bones_[i];
        Transform* bone = FindBone(transform(), StickFigurePoses::BoneName(static_cast<StickBone>(i)));
        b.bone = bone;
        if (!bone) continue;
        b.restRotation = b.fromRotation = bone->localRotation();
        b.restPosition = b.fromPosition = bone->localPosition();
    }
}

// All conditions must hold, so a transition without conditions is taken at once. An unknown
// parameter makes the whole transition fail.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (i < 0) return false;
        const float v = values_[i];
        bool holds = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                holds = v != 0;
                break;
            case AnimatorCondition::Mode::IfNot:
                holds = v == 0;
                break;
            case AnimatorCondition::Mode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::EvaluateTransitions() {
    const auto& transitions = controller_->transitions;
    const AnimatorTransition* chosen = nullptr;
    // Transitions from any state go first, then those leaving the current state; within a pass the
    // first in the list wins. The any-state pass skips the current state as a target, since a
    // lasting condition would otherwise restart it every tick. A state's own transition may still
    // lead back to itself.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            const bool candidate =
                pass == 0 ? t.from == AnimatorTransition::kAnyState && t.to != state_ : t.from == state_;
            if (candidate && t.to >= 0 && t.to < static_cast<int>(controller_->states.size()) &&
                ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return;
    // Only the triggers named by the chosen transition are used up; others stay set for later
    // ticks. The index needs no check, as ConditionsHold has already rejected unknown names.
    for (const AnimatorCondition& c : chosen->conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (controller_->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = 0;
    }
    // The blend starts from where the bones are now, not from the old clip, so a transition that
    // interrupts another blend causes no jump.
    for (BoneBinding& b : bones_) {
        if (Transform* bone = b.bone.get()) {
            b.fromRotation = bone->localRotation();
            b.fromPosition = bone->localPosition();
        }
    }
    state_ = chosen->to;
    time_ = 0;
    blendElapsed_ = 0;
    blendDuration_ = std::max(0.0f, chosen->duration);
}

void Animator::Raise(const std::string& eventName) {
    // Gathered before any is called, so a handler that adds a component does not disturb the walk
    // over the list. Only components on this very object are asked, not those on its children.
    std::vector<AnimationEventReceiver*> receivers;
    for (const auto& component : gameObject().components())
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
            receivers.push_back(receiver);
    if (receivers.empty()) {
        Log::Error("Animation event '" + eventName + "' on '" + gameObject().name + "' has no receiver");
        return;
    }
    for (AnimationEventReceiver* receiver : receivers) receiver->OnAnimationEvent(eventName);
}

void Animator::Tick(float seconds) {
    if (!controller_ || controller_->states.empty()) return;
    if (!bound_) Rebind();
    EvaluateTransitions();

    const AnimatorState& state = controller_->states[state_];
    // Negative speeds count as zero, so clips never run backwards. The state's own speed scales
    // the clip but not the blend: 0.1 s at speed 2 and state speed 0.5 moves the clip by 0.1 and
    // the blend by 0.2.
    const float played = std::max(0.0f, seconds * speed);
    const float step = played * std::max(0.0f, state.speed);
    const float before = time_;
    time_ += step;
    blendElapsed_ = std::min(blendElapsed_ + played, blendDuration_);

    // Key time k is passed once for every k + n·length in (before, time_].
    const float length = std::max(1e-4f, state.length);
    const int stateWas = state_;
    for (const AnimationEventKey& key : state.events) {
        const float at = key.normalizedTime * length;
        // With length 1, a key at 0.5 and time going from 0.4 to 0.6, this is floor(0.1) -
        // floor(-0.1) = 1 pass; going on to 2.6 gives 3. The start is excluded, so a key at 0 is
        // not raised on entering the state but at the end of each cycle.
        const int passes =
            static_cast<int>(std::floor((time_ - at) / length) - std::floor((before - at) / length));
        // A long frame over a very short clip raises a key at most 8 times; further passes are
        // dropped. Keys go in list order, each with all its passes before the next.
        for (int n = 0; n < std::min(passes, 8); ++n) {
            Raise(key.name);
            // A receiver may have switched the animator off or changed its controller.
            if (!isActiveAndEnabled() || state_ != stateWas || !controller_) return;
        }
    }
    if (PoseDue()) ApplyPose();
}

// Far from the camera a figure is a few pixels tall: its bones are set every second frame beyond 25 m and
// every fourth beyond 50 m, figures taking turns. Time, transitions and events still run every frame.
bool Animator::PoseDue() const {
    const Camera* camera = Camera::main();
    if (!camera) return true;
    const Vector3 offset = transform().position() - camera->transform().position();
    const float distance2 = glm::dot(offset, offset);
    // Squared distances are compared, which saves the square root. At exactly 25 m a figure is
    // still posed every frame.
    const int64_t every = distance2 > 50.0f * 50.0f ? 4 : distance2 > 25.0f * 25.0f ? 2 : 1;
    // The instance ID shifts each figure's turn: at every fourth frame, ID 8 is posed on frames 4
    // and 8, ID 9 on frames 3 and 7.
    return every == 1 || (Time::frameCount() + GetInstanceID()) % every == 0;
}

void Animator::ApplyPose() {
    const AnimatorState& state = controller_->states[state_];
    StickFigurePose pose;
    // Only the fraction of the cycle is sampled, so every clip loops: 2.5 s into a length of 2
    // gives 1.25 and samples at 0.25.
    const float cycle = time_ / std::max(1e-4f, state.length);
    StickFigurePoses::Sample(state.clip, cycle - std::floor(cycle), pose);
    float w = blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1.0f;
    // Eases the blend in and out: a quarter of the way through, the weight is about 0.16, and
    // halfway it is 0.5.
    w = w * w * (3 - 2 * w);
    for (size_t i = 0; i < kStickBoneCount; ++i) {
        BoneBinding& b = bones_[i];
        Transform* bone = b.bone.get();
        if (!bone) continue;
        // Clips hold offsets from the rest pose, not absolute values, so figures with different
        // proportions keep their own.
        Quaternion rotation = b.restRotation * pose.rotation[i];
        Vector3 position = b.restPosition + pose.offset[i];
        if (w < 1) {
            rotation = Slerp(b.fromRotation, rotation, w);
            position = b.fromPosition + (position - b.fromPosition) * w;
        }
        // Most bones of a clip hold still: a bone left as it is marks nothing below it as moved.
        rotation = glm::normalize(rotation);
        if (rotation != bone->localRotation()) bone->SetLocalRotation(rotation);
        if (position != bone->localPosition()) bone->SetLocalPosition(position);
    }
}

void Animator::OnEnable() { World::Current().GetSystem<AnimatorSystem>().Add(this); }

void Animator::OnDisable() {
    // Looked up with a null check, because the system may not exist when the object is switched
    // off.
    if (auto* system = World::Current().FindSystem<AnimatorSystem>()) system->Remove(this);
    // Switching off only the component keeps the state and the pose; the reset happens when the
    // object itself is inactive in the hierarchy, unless `keepStateOnDisable` is set.
    if (!keepStateOnDisable && !gameObject().activeInHierarchy()) ResetState();
}

}  // namespace engine
