/*
 * Defines the one animation state machine that its callers share: a bool switches between idling
 * and moving, while triggers start the attack and the death.
 */
#include "scenes/MonsterAnimations.h"

namespace lk {

namespace {
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;
}  // namespace

// The controller is built on the first call and the same pointer is returned afterwards. It is
// const because a change would reach every animator using it.
std::shared_ptr<const AnimatorController> MonsterAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Move", Type::Bool, 0.0f},
                         {"Attack", Type::Trigger, 0.0f},
                         {"Dead", Type::Trigger, 0.0f}};
        c->states = {{"Idle", "MonsterIdle", true, 1.0f},
                     {"Move", "MonsterMove", true, 1.0f},
                     {"Attack", "MonsterAttack", false, 1.0f},
                     {"Dead", "MonsterDead", false, 1.0f}};
        // No row leads out of Dead to another state, so death is final. Attack returns to Idle
        // without a condition, and if Move is still set, the Idle row then leads on to Move.
        c->transitions = {{"", "Dead", {{"Dead", Mode::If, 0.0f}}},
                          {"Idle", "Move", {{"Move", Mode::If, 0.0f}}},
                          {"Move", "Idle", {{"Move", Mode::IfNot, 0.0f}}},
                          {"Idle", "Attack", {{"Attack", Mode::If, 0.0f}}},
                          {"Move", "Attack", {{"Attack", Mode::If, 0.0f}}},
                          {"Attack", "Idle", {}, true, 1.0f}};
        return c;
    }();
    return controller;
}

}  // namespace lk
