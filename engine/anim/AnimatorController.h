#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/StickFigurePose.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;  // case-sensitive
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimationEventKey {
    float normalizedTime = 0;  // in [0, 1) of the state's cycle
    std::string name;
};

struct AnimatorState {
    std::string name;
    StickFigureClip clip = StickFigureClip::Idle;
    float length = 1;  // seconds per cycle at speed 1, > 0
    float speed = 1;
    std::vector<AnimationEventKey> events;  // raised each time playback passes them, every cycle
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;  // If/IfNot for bools and triggers; the rest compare floats and ints
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or any state (never into the state it is in)
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
    float duration = 0.15f;                     // seconds of cross-fade
};

// Parameters, states and transitions of a state machine; shared, read-only, by the animators using it.
// Any-state transitions are tried first, then those of the current state, in list order; the first whose
// conditions hold is taken, at most one per frame.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(std::string_view stateName) const;  // -1 if none
    int FindParameter(std::string_view parameterName) const;

    // The stick figure's machine: bools "IsWalking", "IsShooting", "IsVictory", trigger "Victory"; states
    // "Idle", "Walk", "Shoot" (raises "DoRangedAttack" at each release) and "Victory". Shooting wins over
    // walking; the trigger enters Victory from anywhere and clearing "IsVictory" leaves it.
    // `walkingByDefault` starts "IsWalking" true (enemies, which always chase).
    static std::shared_ptr<const AnimatorController> StickFigure(bool walkingByDefault = false);
};

}  // namespace engine
