#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/visual/AnimatorController.h"

namespace lk {

// Runs an AnimatorController: named parameters, the current state and its time. The front end
// poses the model from the current state's clip and normalized time.
//
// The state machine steps in LateUpdate, after every Update, so a trigger set in Update takes
// effect in the same frame. Becoming enabled starts over from the default state and default
// parameters, as in the usual engines (a banner shown again plays its clip again).
class Animator : public Behaviour<Animator> {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    float speed = 1.0f;  // playback speed of every state
    UpdateMode updateMode = UpdateMode::Normal;

    // Its names are looked up here (and on Rebind), so the controller must be complete by now.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names and wrong types are logged and change nothing.
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state by name; an unknown name is logged and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Back to the default state with default parameters.
    void Rebind();

    // Empty when there is no controller.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
    const std::string& GetCurrentClipName() const;
    // Time in the state in units of its length: 1 is one run through the clip.
    float GetCurrentNormalizedTime() const;
    // Seconds one run through the current state takes at its own speed (not the animator's).
    float GetCurrentStateLength() const;

    void OnEnable() override { Rebind(); }
    void LateUpdate() override;

    // Moves the state on by seconds and takes at most one transition (LateUpdate does this).
    void Advance(float seconds);

  private:
    struct Value {
        std::string name;
        AnimatorController::ParameterType type;
        float value;
    };

    // A transition with its names looked up once, when the controller is bound: Advance runs
    // for every animator every frame and would otherwise compare strings all the time.
    struct Link {
        int transition;  // index in the controller's transitions
        int to;          // the first state of that name, or -1
        bool hasExitTime;
        float exitTime;
        int firstCheck, checkCount;
        int firstReset, resetCount;
    };
    struct Check {
        int value;  // the last value of the condition's name (whatever its type), or -1
        AnimatorController::Condition::Mode mode;
        float threshold;
    };

    void LinkTransitions();
    int FindIndex(std::string_view name, AnimatorController::ParameterType type,
                  const char* op) const;
    Value* Find(std::string_view name, AnimatorController::ParameterType type, const char* op);
    const Value* FindConst(std::string_view name, AnimatorController::ParameterType type,
                           const char* op) const;
    const AnimatorController::State* CurrentState() const;
    void Enter(int stateIndex, float normalizedTime);
    float NormalizedTime() const;  // GetCurrentNormalizedTime for a current state
    bool Holds(const Check& check) const;
    bool CanFire(const Link& link) const;
    void Fire(const Link& link);
    // The current state's clip length, looked up again only when the clip table has changed.
    float CurrentClipLength() const;
    int StateIndex(std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    float stateTime_ = 0.0f;  // seconds of clip time in the current state
    // The current state's own speed, kept here so that a step need not read the controller.
    float stateSpeed_ = 1.0f;
    // Per state, the transitions that may leave it, in the order they are tried: from any
    // state first, then from this one, each in the controller's order. A transition from a state
    // that does not exist leaves none.
    std::vector<Link> links_;
    std::vector<int> firstLink_;  // per state where its links start, and the end
    std::vector<Check> checks_;
    std::vector<int> resets_;  // the trigger values a transition consumes
    mutable float clipLength_ = 0.0f;
    mutable std::uint64_t clipLengthGeneration_ = 0;  // 0: not looked up for this state
};

}  // namespace lk
