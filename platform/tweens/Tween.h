#pragma once

#include <functional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tweens/Ease.h"

namespace lk {

class GameObject;
class Object;
class RectTransform;
class Transform;
namespace detail {
struct TweenState;
}

enum class LoopType { Restart, PingPong };

struct TweenHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// Sets up a tween that was just made; use it within the statement that made the tween.
class TweenBuilder {
  public:
    explicit TweenBuilder(detail::TweenState& state) : state_(&state) {}
    TweenBuilder& SetDelay(float seconds);
    TweenBuilder& SetEase(Ease ease);
    // count legs; -1 loops for ever. PingPong runs each second leg backwards.
    TweenBuilder& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on real time, so it goes on while the game is paused.
    TweenBuilder& SetIgnoreTimeScale(bool ignore = true);
    // Called each step with the eased share of the way (0..1, beyond for back and elastic).
    TweenBuilder& OnUpdate(std::function<void(float)> onUpdate);
    TweenBuilder& OnComplete(std::function<void()> onComplete);
    TweenHandle handle() const;
    operator TweenHandle() const { return handle(); }

  private:
    detail::TweenState* state_;
};

// Value tweens bound to an owner: a tween whose owner is destroyed just ends, silently.
// Start values of the transform tweens are read when the tween starts (after its delay).
// Tweens advance once per frame after the routines, on game time unless told otherwise.
class Tween {
  public:
    static constexpr Ease kDefaultEase = Ease::InOutQuad;

    static TweenBuilder Value(const Object& owner, float from, float to, float duration,
                              std::function<void(float)> onValue);
    static TweenBuilder Value(const Object& owner, Vector3 from, Vector3 to, float duration,
                              std::function<void(Vector3)> onValue);
    // A float property read at the start of the tween (alpha, fill amount, volume).
    static TweenBuilder Property(const Object& owner, std::function<float()> get,
                                 std::function<void(float)> set, float to, float duration);

    static TweenBuilder Move(Transform& transform, Vector3 to, float duration);
    static TweenBuilder MoveLocal(Transform& transform, Vector3 to, float duration);
    // One local axis: 0 = x, 1 = y, 2 = z.
    static TweenBuilder MoveLocalAxis(Transform& transform, int axis, float to, float duration);
    static TweenBuilder Scale(Transform& transform, Vector3 to, float duration);
    static TweenBuilder Size(RectTransform& rect, Vector2 to, float duration);

    static void Cancel(TweenHandle handle);
    // Every tween whose owner is the object or one of its components.
    static void Cancel(const GameObject& object);
    static void CancelAll();
    static bool IsTweening(const GameObject& object);
    static bool IsTweening(TweenHandle handle);
    static bool IsAnyRunning();
};

}  // namespace lk
