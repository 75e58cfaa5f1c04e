#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Component.h"

namespace lk {

// An abstract component class between Component and the concrete ones (Collider, Graphic …):
// it answers GetComponent for its own type.
//   class Collider : public AbstractBehaviour<Collider> { ... };
template <class Derived, class Base = Component>
class AbstractBehaviour : public Base {
  public:
    using Base::Base;
    bool IsA(const void* typeKey) const override {
        return typeKey == ComponentTypeKey<Derived>() || Base::IsA(typeKey);
    }
};

namespace detail {
// &Derived::Update names the class that declares the Update Derived sees: Component itself
// when no class on the way overrides it.
template <class Derived>
constexpr unsigned OverriddenFrameHooks() {
    using Hook = void (Component::*)();
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), Hook>)
        hooks |= Component::kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), Hook>)
        hooks |= Component::kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Hook>)
        hooks |= Component::kLateUpdateHook;
    return hooks;
}
}  // namespace detail

// Every concrete component derives through this: it supplies the copy that Instantiate makes
// and tells the engine which per-frame hooks the class has.
//   class Tower : public Behaviour<Tower> { ... };
//   class SphereCollider : public Behaviour<SphereCollider, Collider> { ... };
template <class Derived, class Base = Component>
class Behaviour : public AbstractBehaviour<Derived, Base> {
  public:
    using AbstractBehaviour<Derived, Base>::AbstractBehaviour;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned FrameHooks() const override { return detail::OverriddenFrameHooks<Derived>(); }
};

}  // namespace lk
