#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lk {

// The description of an animator's state machine: parameters with their defaults, states with
// their clips, and the transitions between them. Plain data, made by content or scene code and
// shared (read-only) by every animator that uses it.
struct AnimatorController {
    enum class ParameterType { Bool, Trigger, Float, Int };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0.0f;  // bools and triggers: 0 or 1
    };
    struct State {
        std::string name;
        std::string clip;  // empty: the clip named like the state
        bool loop = false;
        float speed = 1.0f;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0.0f;
    };
    // From a state (or from any state, when from is empty) to another when every condition holds
    // and, with hasExitTime, once the state's normalized time has reached exitTime. A transition
    // that fires consumes the triggers its conditions read.
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;  // for transitions from any state
    };

    std::string defaultState;  // empty: the first state
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* FindState(std::string_view name) const {
        for (const State& s : states) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
};

}  // namespace lk
