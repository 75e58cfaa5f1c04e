#include "platform/visual/Animator.h"

#include <cmath>

#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/visual/AnimationClipTable.h"

namespace lk {

using Type = AnimatorController::ParameterType;

namespace {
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

void Animator::Rebind() {
    values_.clear();
    state_ = -1;
    stateTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        values_.push_back({p.name, p.type, p.defaultValue});
    const int start = controller_->defaultState.empty() ? 0 : StateIndex(controller_->defaultState);
    if (start < 0) {
        Debug::LogWarning("animator on '" + name() + "': default state '" +
                          controller_->defaultState + "' does not exist");
    }
    if (start >= 0 && start < static_cast<int>(controller_->states.size())) Enter(start, 0.0f);
}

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
bool Animator::HasParameter(std::string_view n) const {
    for (const Value& v : values_) {
        if (v.name == n) return true;
    }
    return false;
}

int Animator::StateIndex(std::string_view stateName) const {
    if (!controller_) return -1;
    for (std::size_t i = 0; i < controller_->states.size(); ++i) {
        if (controller_->states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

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
    return state->clip.empty() ? state->name : state->clip;
}

float Animator::ClipLength(const AnimatorController::State& state) const {
    return AnimationClipTable::LengthOrWarn(state.clip.empty() ? state.name : state.clip);
}

float Animator::GetCurrentNormalizedTime() const {
    const auto* state = CurrentState();
    if (!state) return 0.0f;
    const float length = ClipLength(*state);
    // A clip of no length is over as soon as it starts.
    return length > 0.0f ? stateTime_ / length : 1.0f;
}

float Animator::GetCurrentStateLength() const {
    const auto* state = CurrentState();
    if (!state) return 0.0f;
    const float length = ClipLength(*state);
    return state->speed != 0.0f ? length / std::fabs(state->speed) : length;
}

void Animator::Enter(int stateIndex, float normalizedTime) {
    state_ = stateIndex;
    stateTime_ = normalizedTime * ClipLength(*CurrentState());
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const Value* v = nullptr;
    for (const Value& candidate : values_) {
        if (candidate.name == c.parameter) v = &candidate;
    }
    if (!v) return false;
    using Mode = AnimatorController::Condition::Mode;
    switch (c.mode) {
        case Mode::If:
            return v->value != 0.0f;
        case Mode::IfNot:
            return v->value == 0.0f;
        case Mode::Greater:
            return v->value > c.threshold;
        case Mode::Less:
            return v->value < c.threshold;
        case Mode::Equals:
            return v->value == c.threshold;
        case Mode::NotEqual:
            return v->value != c.threshold;
    }
    return false;
}

bool Animator::CanFire(const AnimatorController::Transition& t) const {
    const bool fromAny = t.from.empty();
    if (!fromAny && t.from != GetCurrentStateName()) return false;
    if (fromAny && !t.canTransitionToSelf && t.to == GetCurrentStateName()) return false;
    if (t.hasExitTime && GetCurrentNormalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        if (!Holds(c)) return false;
    }
    return true;
}

void Animator::Fire(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        for (Value& v : values_) {
            if (v.name == c.parameter && v.type == Type::Trigger) v.value = 0.0f;
        }
    }
    const int target = StateIndex(t.to);
    if (target < 0) {
        Debug::LogWarning("animator on '" + name() + "': transition to unknown state '" + t.to +
                          "'");
        return;
    }
    Enter(target, 0.0f);
}

void Animator::LateUpdate() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Animator::Advance(float seconds) {
    const auto* state = CurrentState();
    if (!state) return;
    // Looping states keep counting up: normalized time 2.5 is halfway through the third run.
    stateTime_ += seconds * speed * state->speed;
    // Transitions from any state take precedence, as in the usual engines.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->transitions) {
            if ((pass == 0) != t.from.empty()) continue;
            if (CanFire(t)) {
                Fire(t);
                return;
            }
        }
    }
}

}  // namespace lk
