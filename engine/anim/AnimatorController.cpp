/*
 * Builds the stick figure's state machine as plain data and looks up states and parameters by name
 * with linear searches. States are referred to by index, conditions name their parameters, and the
 * finished controllers are handed out as shared, read-only objects.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

using Mode = AnimatorCondition::Mode;

std::shared_ptr<const AnimatorController> MakeStickFigure(bool walkingByDefault) {
    auto c = std::make_shared<AnimatorController>();
    c->name = walkingByDefault ? "StickFigureWalking" : "StickFigure";
    c->parameters = {{"IsWalking", AnimatorParameterType::Bool, walkingByDefault ? 1.0f : 0.0f},
                     {"IsShooting", AnimatorParameterType::Bool, 0},
                     {"IsVictory", AnimatorParameterType::Bool, 0},
                     {"Victory", AnimatorParameterType::Trigger, 0}};
    // These values are indices into the states list below, so both must keep the same order.
    enum { Idle, Walk, Shoot, Victory };
    c->states = {
        {"Idle", StickFigureClip::Idle, 2.0f, 1, {}},
        {"Walk", StickFigureClip::Walk, 0.8f, 1, {}},
        {"Shoot", StickFigureClip::Shoot, 0.8f, 1, {{StickFigurePoses::kShootRelease, "DoRangedAttack"}}},
        {"Victory", StickFigureClip::Victory, 0.9f, 1, {}}};
    c->defaultState = Idle;
    const AnimatorCondition shooting{"IsShooting", Mode::If}, notShooting{"IsShooting", Mode::IfNot};
    const AnimatorCondition walking{"IsWalking", Mode::If}, notWalking{"IsWalking", Mode::IfNot};
    // In Idle, Walk and Shoot the exits exclude one another: with walking and shooting both true,
    // Idle can go only to Shoot. Victory is left as soon as IsVictory is false, which is its
    // default, so the bool must be true while the trigger fires for the state to last.
    c->transitions = {
        {AnimatorTransition::kAnyState, Victory, {{"Victory", Mode::If}}, 0.2f},
        {Victory, Idle, {{"IsVictory", Mode::IfNot}}, 0.2f},
        {Idle, Shoot, {shooting}, 0.1f},
        {Walk, Shoot, {shooting}, 0.1f},
        {Idle, Walk, {walking, notShooting}, 0.15f},
        {Walk, Idle, {notWalking, notShooting}, 0.15f},
        {Shoot, Walk, {notShooting, walking}, 0.15f},
        {Shoot, Idle, {notShooting, notWalking}, 0.15f},
    };
    return c;
}

}  // namespace

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::StickFigure(bool walkingByDefault) {
    // Both controllers are built on the first call, whichever is asked for, and every later caller
    // shares them.
    static const auto standing = MakeStickFigure(false);
    static const auto walking = MakeStickFigure(true);
    return walkingByDefault ? walking : standing;
}

}  // namespace engine
