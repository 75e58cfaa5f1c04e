/*
 * Runs a state machine described by a shared controller and tracks how far the current state's
 * clip has played. Rebind copies the parameters into values_ and has LinkTransitions turn the
 * names in the transitions into indices, so that the per-frame work compares no strings. Advance
 * then moves the time on and tests the current state's links with CanFire; the first that passes
 * goes to Fire, which enters the next state. The indices match the controller as it was at Rebind,
 * so a change to its parameters, states or transitions needs another Rebind.
 */
#include "platform/visual/Animator.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/visual/AnimationClipTable.h"

namespace lk {

using Type = AnimatorController::ParameterType;

namespace {
// Handed out by reference when there is no state, so it has to outlive the call.
const std::string kNoName;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
    }
    return "?";
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Starts over: parameters return to their defaults, set triggers are lost and the default state is
// entered from its beginning. Without a controller state_ stays -1, which the other methods take
// as having no state.
void Animator::Rebind() {
    values_.clear();
    links_.clear();
    firstLink_.clear();
    checks_.clear();
    resets_.clear();
    state_ = -1;
    stateTime_ = 0.0f;
    clipLengthGeneration_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back({p.name, p.type, p.defaultValue});
    // Looks the parameters up in values_, so they must be filled in first.
    LinkTransitions();
    // An empty default name means the first state.
    const int start = controller_->defaultState.empty() ? 0 : StateIndex(controller_->defaultState);
    if (start < 0) {
        Debug::LogWarning("animator on '" + name() + "': default state '" +
                          controller_->defaultState + "' does not exist");
    }
    // The upper bound matters for a controller without states, where start is 0 and there is
    // nothing to enter.
    if (start >= 0 && start < static_cast<int>(controller_->states.size())) Enter(start, 0.0f);
}

// Works in two steps. First each transition becomes a Link with its slices of checks_ and resets_;
// then each state gets its own run of links in links_, in the order in which they are to be tried.
// A transition from any state is therefore copied into the run of each state it may leave.
void Animator::LinkTransitions() {
    const auto& transitions = controller_->transitions;
    std::vector<Link> resolved;
    resolved.reserve(transitions.size());
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        Link link{static_cast<int>(i),
                  StateIndex(t.to),
                  t.hasExitTime,
                  t.exitTime,
                  static_cast<int>(checks_.size()),
                  0,
                  static_cast<int>(resets_.size()),
                  0};
        for (const auto& c : t.conditions) {
            // Stays -1 for a parameter that does not exist. Holds takes that as false, so the
            // transition cannot fire.
            int last = -1;
            for (std::size_t v = 0; v < values_.size(); ++v) {
                if (values_[v].name != c.parameter) continue;
                last = static_cast<int>(v);
                // Noted whatever the condition's mode is: a trigger named in a condition is
                // cleared when the transition fires.
                if (values_[v].type == Type::Trigger) resets_.push_back(last);
            }
            checks_.push_back({last, c.mode, c.threshold});
        }
        link.checkCount = static_cast<int>(checks_.size()) - link.firstCheck;
        link.resetCount = static_cast<int>(resets_.size()) - link.firstReset;
        resolved.push_back(link);
    }
    // States of the same name are one state to the transitions (Play enters the first).
    for (const auto& state : controller_->states) {
        const int key = StateIndex(state.name);
        // State i owns the links from firstLink_[i] up to firstLink_[i + 1]. Three states with 2,
        // 0 and 1 links give 0, 2, 2, 3.
        firstLink_.push_back(static_cast<int>(links_.size()));
        // Transitions from any state take precedence, as in the usual engines.
        for (const bool fromAny : {true, false}) {
            for (const Link& link : resolved) {
                const auto& t = transitions[static_cast<std::size_t>(link.transition)];
                if (t.from.empty() != fromAny) continue;
                // A transition from any state is left out where it would lead back to the same
                // state, unless it allows that. One whose source name is unknown has index -1,
                // matches no state and is dropped.
                if (fromAny ? (!t.canTransitionToSelf && link.to == key)
                            : StateIndex(t.from) != key) {
                    continue;
                }
                links_.push_back(link);
            }
        }
    }
    // The closing entry gives the last state an end; Advance reads one past the current state.
    firstLink_.push_back(static_cast<int>(links_.size()));
}

// The first parameter of that name decides: if its type differs, the search ends with a warning.
// After a -1 the setters change nothing and the getters return false or 0.
int Animator::FindIndex(std::string_view paramName, Type type, const char* op) const {
    if (!controller_) {
        Debug::LogWarning("animator on '" + name() + "' has no controller (" + op + ")");
        return -1;
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const Value& v = values_[i];
        if (v.name != paramName) continue;
        if (v.type == type) return static_cast<int>(i);
        Debug::LogWarning("animator on '" + name() + "': parameter '" + std::string(paramName) +
                          "' is a " + TypeName(v.type) + ", not a " + TypeName(type) + " (" + op +
                          ")");
        return -1;
    }
    Debug::LogWarning("animator on '" + name() + "': parameter '" + std::string(paramName) +
                      "' does not exist (" + op + ")");
    return -1;
}

Animator::Value* Animator::Find(std::string_view paramName, Type type, const char* op) {
    const int i = FindIndex(paramName, type, op);
    return i >= 0 ? &values_[static_cast<std::size_t>(i)] : nullptr;
}

const Animator::Value* Animator::FindConst(std::string_view paramName, Type type,
                                           const char* op) const {
    const int i = FindIndex(paramName, type, op);
    return i >= 0 ? &values_[static_cast<std::size_t>(i)] : nullptr;
}

void Animator::SetBool(std::string_view n, bool value) {
    if (Value* v = Find(n, Type::Bool, "SetBool")) v->value = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
    if (Value* v = Find(n, Type::Trigger, "SetTrigger")) v->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
    if (Value* v = Find(n, Type::Trigger, "ResetTrigger")) v->value = 0.0f;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (Value* v = Find(n, Type::Float, "SetFloat")) v->value = value;
}
// Stored as a float like the other types, which is exact for whole numbers up to 16,777,216.
void Animator::SetInteger(std::string_view n, int value) {
    if (Value* v = Find(n, Type::Int, "SetInteger")) v->value = static_cast<float>(value);
}
bool Animator::GetBool(std::string_view n) const {
    const Value* v = FindConst(n, Type::Bool, "GetBool");
    return v && v->value != 0.0f;
}
float Animator::GetFloat(std::string_view n) const {
    const Value* v = FindConst(n, Type::Float, "GetFloat");
    return v ? v->value : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
    const Value* v = FindConst(n, Type::Int, "GetInteger");
    return v ? static_cast<int>(v->value) : 0;
}
// Logs nothing, so a caller can ask here first and avoid the warnings of the setters and getters.
bool Animator::HasParameter(std::string_view n) const {
    for (const Value& v : values_) {
        if (v.name == n) return true;
    }
    return false;
}

// Takes the first state of that name, -1 if there is none; case counts.
int Animator::StateIndex(std::string_view stateName) const {
    if (!controller_) return -1;
    for (std::size_t i = 0; i < controller_->states.size(); ++i) {
        if (controller_->states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Enters the state even if it is the current one, which restarts it. Parameters and set triggers
// are left as they are.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = StateIndex(stateName);
    if (index < 0) {
        Debug::LogWarning("animator on '" + name() + "': no state '" + std::string(stateName) +
                          "' to play");
        return;
    }
    Enter(index, normalizedTime);
}

const AnimatorController::State* Animator::CurrentState() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states[static_cast<std::size_t>(state_)];
}

const std::string& Animator::GetCurrentStateName() const {
    const auto* state = CurrentState();
    return state ? state->name : kNoName;
}

const std::string& Animator::GetCurrentClipName() const {
    const auto* state = CurrentState();
    if (!state) return kNoName;
    // A state without a clip name uses its own name as the clip's. CurrentClipLength applies the
    // same rule, and the two must agree.
    return state->clip.empty() ? state->name : state->clip;
}

// Needs a current state, which the callers make sure of. The length is looked up again only when
// the table's generation has changed; 0 is never a valid generation, so setting the kept one to 0
// forces a new lookup.
float Animator::CurrentClipLength() const {
    const std::uint64_t generation = AnimationClipTable::generation();
    if (clipLengthGeneration_ != generation) {
        const auto& state = *CurrentState();
        clipLength_ =
            AnimationClipTable::LengthOrWarn(state.clip.empty() ? state.name : state.clip);
        clipLengthGeneration_ = generation;
    }
    return clipLength_;
}

float Animator::GetCurrentNormalizedTime() const {
    return CurrentState() ? NormalizedTime() : 0.0f;
}

float Animator::NormalizedTime() const {
    const float length = CurrentClipLength();
    // A clip of no length is over as soon as it starts.
    return length > 0.0f ? stateTime_ / length : 1.0f;
}

// The time one run takes at the state's own speed: a 3 s clip at speed 2 or -2 takes 1.5 s. At
// speed 0 it is the plain clip length. The animator's overall speed is not counted.
float Animator::GetCurrentStateLength() const {
    const auto* state = CurrentState();
    if (!state) return 0.0f;
    const float length = CurrentClipLength();
    return state->speed != 0.0f ? length / std::fabs(state->speed) : length;
}

// The order matters: CurrentClipLength reads state_, and without the cleared generation it would
// return the length of the state just left. Normalized time 0.5 in a 2 s clip starts at 1 s; a
// clip of length 0 starts at 0 whatever is asked.
void Animator::Enter(int stateIndex, float normalizedTime) {
    state_ = stateIndex;
    stateSpeed_ = CurrentState()->speed;
    clipLengthGeneration_ = 0;
    stateTime_ = normalizedTime * CurrentClipLength();
}

// Works on floats for all types: a bool or trigger is 1 when set and 0 when not. Equals and
// NotEqual compare exactly, without a tolerance.
bool Animator::Holds(const Check& c) const {
    if (c.value < 0) return false;
    const float value = values_[static_cast<std::size_t>(c.value)].value;
    using Mode = AnimatorController::Condition::Mode;
    switch (c.mode) {
        case Mode::If:
            return value != 0.0f;
        case Mode::IfNot:
            return value == 0.0f;
        case Mode::Greater:
            return value > c.threshold;
        case Mode::Less:
            return value < c.threshold;
        case Mode::Equals:
            return value == c.threshold;
        case Mode::NotEqual:
            return value != c.threshold;
    }
    return false;
}

// All conditions must hold, and the exit time too if there is one. Exit time 0.9 on a 2 s clip is
// reached at 1.8 s and, with time running forward, stays reached in later loops. A link with
// neither passes at once.
bool Animator::CanFire(const Link& link) const {
    if (link.hasExitTime && NormalizedTime() < link.exitTime) return false;
    for (int i = 0; i < link.checkCount; ++i) {
        if (!Holds(checks_[static_cast<std::size_t>(link.firstCheck + i)])) return false;
    }
    return true;
}

// Triggers are cleared here and not when they are tested, so one that was set stays set until a
// transition that names it fires or ResetTrigger is called.
void Animator::Fire(const Link& link) {
    for (int i = 0; i < link.resetCount; ++i)
        values_[static_cast<std::size_t>(resets_[static_cast<std::size_t>(link.firstReset + i)])]
            .value = 0.0f;
    // The triggers are already spent at this point; the state and its time stay unchanged.
    if (link.to < 0) {
        const auto& t = controller_->transitions[static_cast<std::size_t>(link.transition)];
        Debug::LogWarning("animator on '" + name() + "': transition to unknown state '" + t.to +
                          "'");
        return;
    }
    Enter(link.to, 0.0f);
}

void Animator::LateUpdate() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

// Makes at most one transition per call. The new state begins at time 0, and time past the exit
// point is not carried over.
void Animator::Advance(float seconds) {
    if (state_ < 0) return;  // no controller, or no state to be in
    // Looping states keep counting up: normalized time 2.5 is halfway through the third run.
    stateTime_ += seconds * speed * stateSpeed_;
    const auto current = static_cast<std::size_t>(state_);
    for (int i = firstLink_[current]; i < firstLink_[current + 1]; ++i) {
        const Link& link = links_[static_cast<std::size_t>(i)];
        if (CanFire(link)) {
            Fire(link);
            // Fire may have changed state_, so the rest of this run would belong to the state just
            // left.
            return;
        }
    }
}

}  // namespace lk
