/*
 * Forwards a component's calls to its owner object and to the current engine, whose routine store
 * files routines and delayed calls under the component. The name and tag calls dereference the
 * owner unchecked, so they need a component that is already on an object.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace lk {

// A copy keeps the settings (enabled) but none of the original's place in the lifecycle.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

const std::string& Component::name() const {
    return owner_->name;
}
const std::string& Component::tag() const {
    return owner_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return owner_->tag == t;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is set first, so the engine finds the new value. Without an owner the change is
    // only recorded.
    if (owner_) Engine::Current().EnableChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // A fresh copy has no owner yet and counts as inactive.
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}
void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    Engine::Current().routines().Invoke(*this, std::move(fn), delaySeconds);
}
void Component::CancelInvoke() {
    Engine::Current().routines().CancelInvoke(*this);
}

}  // namespace lk
