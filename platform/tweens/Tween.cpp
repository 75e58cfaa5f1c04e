/*
 * Builds tweens by filling in the callbacks of a state that the current engine's TweenSystem owns.
 * Each factory adds a state for its owner, stores an apply function that turns an eased share into
 * a value, and returns a builder for the remaining options. The transform, size and property
 * tweens go through FromCurrent, which delays reading the start value until the tween starts; the
 * Value tweens fix theirs at creation. Cancelling and queries are passed on to the same system.
 */
#include "platform/tweens/Tween.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/tweens/TweenSystem.h"

namespace lk {

namespace {
TweenSystem& Tweens() {
    return Engine::Current().tweens();
}

// A tween from a start value read when it starts to a fixed end value.
template <class V, class Get, class Set>
TweenBuilder FromCurrent(const Object& owner, Get get, Set set, V to, float duration) {
    // The start value is shared on the heap because onStart writes it and apply reads it later;
    // captured by value, each lambda would have its own copy. The share is not clamped, so going
    // from 2 to 10, a share of 1.1 sets 10.8.
    detail::TweenState& state = Tweens().Add(owner, duration);
    auto from = std::make_shared<V>();
    state.onStart = [from, get] { *from = get(); };
    state.apply = [from, set, to](float t) { set(*from + (to - *from) * t); };
    return TweenBuilder(state);
}
}  // namespace

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
    state_->delay = seconds;
    return *this;
}
TweenBuilder& TweenBuilder::SetEase(Ease ease) {
    state_->ease = ease;
    return *this;
}
TweenBuilder& TweenBuilder::SetLoops(int count, LoopType type) {
    // Every negative count becomes -1, the endless marker, and 0 becomes 1, so a tween runs at
    // least one leg.
    state_->loopsLeft = count < 0 ? -1 : (count == 0 ? 1 : count);
    state_->loopType = type;
    return *this;
}
TweenBuilder& TweenBuilder::SetIgnoreTimeScale(bool ignore) {
    state_->ignoreTimeScale = ignore;
    return *this;
}
TweenBuilder& TweenBuilder::OnUpdate(std::function<void(float)> onUpdate) {
    state_->onUpdate = std::move(onUpdate);
    return *this;
}
TweenBuilder& TweenBuilder::OnComplete(std::function<void()> onComplete) {
    state_->onComplete = std::move(onComplete);
    return *this;
}
// Keep the handle, not the builder: the id stays harmless after the tween ends, while the
// builder's pointer would dangle.
TweenHandle TweenBuilder::handle() const {
    return {state_->id};
}

TweenBuilder Tween::Value(const Object& owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    detail::TweenState& state = Tweens().Add(owner, duration);
    state.apply = [from, to, onValue = std::move(onValue)](float t) {
        if (onValue) onValue(from + (to - from) * t);
    };
    return TweenBuilder(state);
}

TweenBuilder Tween::Value(const Object& owner, Vector3 from, Vector3 to, float duration,
                          std::function<void(Vector3)> onValue) {
    detail::TweenState& state = Tweens().Add(owner, duration);
    state.apply = [from, to, onValue = std::move(onValue)](float t) {
        // Unclamped, so that back and elastic curves can overshoot the end value here too.
        if (onValue) onValue(Vector3::LerpUnclamped(from, to, t));
    };
    return TweenBuilder(state);
}

TweenBuilder Tween::Property(const Object& owner, std::function<float()> get,
                             std::function<void(float)> set, float to, float duration) {
    return FromCurrent<float>(owner, std::move(get), std::move(set), to, duration);
}

TweenBuilder Tween::Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;  // the tween ends with its owner, so t outlives every call
    return FromCurrent<Vector3>(
        transform, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
        duration);
}

TweenBuilder Tween::MoveLocal(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return FromCurrent<Vector3>(
        transform, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
        to, duration);
}

TweenBuilder Tween::MoveLocalAxis(Transform& transform, int axis, float to, float duration) {
    Transform* t = &transform;
    // Returns a reference so that one helper serves both reading and writing; an axis other than 0
    // or 1 means z.
    auto component = [axis](Vector3& v) -> float& {
        return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
    };
    return FromCurrent<float>(
        transform,
        [t, component] {
            Vector3 p = t->localPosition();
            return component(p);
        },
        [t, component](float value) {
            // The position is read afresh at each step and only one component replaced, so tweens
            // on different axes of one transform can run together.
            Vector3 p = t->localPosition();
            component(p) = value;
            t->SetLocalPosition(p);
        },
        to, duration);
}

TweenBuilder Tween::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return FromCurrent<Vector3>(
        transform, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
        duration);
}

TweenBuilder Tween::Size(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    return FromCurrent<Vector2>(
        rect, [r] { return r->sizeDelta; }, [r](Vector2 v) { r->sizeDelta = v; }, to, duration);
}

// An empty handle matches nothing, since ids count up from 1. The target keeps the value it had
// reached, and a cancelled tween does not call OnComplete.
void Tween::Cancel(TweenHandle handle) {
    Tweens().Cancel(handle);
}
void Tween::Cancel(const GameObject& object) {
    Tweens().Cancel(object);
}
void Tween::CancelAll() {
    Tweens().CancelAll();
}
bool Tween::IsTweening(const GameObject& object) {
    return Tweens().IsTweening(object);
}
bool Tween::IsTweening(TweenHandle handle) {
    return Tweens().IsTweening(handle);
}
// Tweens still waiting out their delay count as running.
bool Tween::IsAnyRunning() {
    return Tweens().IsAnyRunning();
}

}  // namespace lk
