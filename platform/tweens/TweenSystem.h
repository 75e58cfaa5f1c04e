#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tweens/Tween.h"

namespace lk {

namespace detail {
struct TweenState {
    int id = 0;
    Ref<Object> owner;
    Ref<GameObject> ownerObject;  // for cancelling by object
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Tween::kDefaultEase;
    int loopsLeft = 1;  // legs still to run, this one included; -1 for ever
    LoopType loopType = LoopType::Restart;
    bool backwards = false;
    bool ignoreTimeScale = false;
    bool started = false;
    bool finished = false;
    std::function<void()> onStart;     // reads start values
    std::function<void(float)> apply;  // eased share -> target
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};
}  // namespace detail

// Owns and advances every running tween.
class TweenSystem {
  public:
    detail::TweenState& Add(const Object& owner, float duration);
    void Advance(float deltaTime, float unscaledDeltaTime);

    void Cancel(TweenHandle handle);
    void Cancel(const GameObject& object);
    void CancelAll();
    bool IsTweening(const GameObject& object) const;
    bool IsTweening(TweenHandle handle) const;
    bool IsAnyRunning() const;

  private:
    void Step(detail::TweenState& tween, float dt);

    std::vector<std::unique_ptr<detail::TweenState>> tweens_;
    int nextId_ = 1;
};

}  // namespace lk
