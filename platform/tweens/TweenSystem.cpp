/*
 * Keeps the list of tweens and moves them on once per Advance. Add appends a state, Step takes it
 * through delay, start, legs and completion, and cancelling only sets the finished flag. Flagged
 * entries stay in the list until the end of the next pass, so callbacks may add or cancel tweens
 * while the list is being walked.
 */
#include "platform/tweens/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/log/Debug.h"

namespace lk {

namespace {
GameObject* ObjectOf(Object& owner) {
    if (auto* object = dynamic_cast<GameObject*>(&owner)) return object;
    if (auto* component = dynamic_cast<Component*>(&owner)) return &component->gameObject();
    // An owner that is neither leaves the tween without an object, so it can be cancelled by
    // handle but not by object.
    return nullptr;
}

template <class Fn, class... Args>
void Call(const Fn& fn, Args... args) {
    if (!fn) return;
    // A throwing callback is logged and the pass goes on, so it cannot hold up the other tweens.
    try {
        fn(args...);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("tween callback failed: ") + e.what());
    }
}
}  // namespace

detail::TweenState& TweenSystem::Add(const Object& owner, float duration) {
    auto tween = std::make_unique<detail::TweenState>();
    Object& mutableOwner = const_cast<Object&>(owner);  // a tween only watches its owner's life
    tween->id = nextId_++;
    tween->owner = Ref<Object>(mutableOwner);
    tween->ownerObject = Ref<GameObject>(ObjectOf(mutableOwner));
    tween->duration = std::max(0.0f, duration);
    // States live behind pointers, so the returned reference, and the one Step holds during
    // callbacks, stay valid when the vector grows.
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by a callback during this pass start on the next frame.
    const std::size_t count = tweens_.size();
    // Walked by index because a callback that adds a tween may reallocate the vector and
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenState& tween = *tweens_[i];
        if (tween.finished) continue;
        if (!tween.owner) {
            tween.finished = true;
            continue;
        }
        Step(tween, tween.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

void TweenSystem::Step(detail::TweenState& tween, float dt) {
    if (tween.delay > 0.0f) {
        tween.delay -= dt;
        if (tween.delay > 0.0f) return;
        // The time left over goes into the first leg: a delay of 0.1 with a step of 0.25 starts
        // the tween 0.15 in.
        dt = -tween.delay;
        tween.delay = 0.0f;
    }
    if (!tween.started) {
        tween.started = true;
        Call(tween.onStart);
    }
    tween.elapsed += dt;
    bool complete = false;
    // One long step can cross several legs: with duration 0.5, elapsed 1.2 and three legs left,
    // two are used up and 0.2 remains, a share of 0.4. PingPong has flipped twice by then and runs
    // forwards again.
    while (tween.elapsed >= tween.duration) {
        if (tween.loopsLeft == 1) {
            complete = true;
            break;
        }
        if (tween.loopsLeft > 1) --tween.loopsLeft;
        // Without this break an endless loop of zero length would never leave the while.
        if (tween.duration <= 0.0f) break;  // a zero-length loop cannot run
        tween.elapsed -= tween.duration;
        if (tween.loopType == LoopType::PingPong) tween.backwards = !tween.backwards;
    }
    const float share = complete || tween.duration <= 0.0f
                            ? 1.0f
                            : std::clamp(tween.elapsed / tween.duration, 0.0f, 1.0f);
    // A last leg that runs backwards ends at Evaluate(0), so two PingPong legs finish at the start
    // value.
    const float eased = Evaluate(tween.ease, tween.backwards ? 1.0f - share : share);
    Call(tween.apply, eased);
    Call(tween.onUpdate, eased);
    // apply or onUpdate may have cancelled the tween, and then onComplete is skipped. The flag is
    // set first, so inside onComplete the tween no longer counts as running.
    if (complete && !tween.finished) {
        tween.finished = true;
        Call(tween.onComplete);
    }
}

void TweenSystem::Cancel(TweenHandle handle) {
    for (auto& t : tweens_) {
        if (t->id == handle.id) t->finished = true;
    }
}

void TweenSystem::Cancel(const GameObject& object) {
    for (auto& t : tweens_) {
        if (t->ownerObject.get() == &object) t->finished = true;
    }
}

void TweenSystem::CancelAll() {
    for (auto& t : tweens_)
        t->finished = true;
}

bool TweenSystem::IsTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        // The owner is tested as well, because a tween whose owner has died stays unflagged until
        // the next Advance.
        return !t->finished && t->owner && t->ownerObject.get() == &object;
    });
}

bool TweenSystem::IsTweening(TweenHandle handle) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t->id == handle.id && !t->finished && t->owner;
    });
}

bool TweenSystem::IsAnyRunning() const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [](const auto& t) { return !t->finished && t->owner; });
}

}  // namespace lk
