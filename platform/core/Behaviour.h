#pragma once

#include <memory>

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

// Every concrete component derives through this: it supplies the copy that Instantiate makes.
//   class Tower : public Behaviour<Tower> { ... };
//   class SphereCollider : public Behaviour<SphereCollider, Collider> { ... };
template <class Derived, class Base = Component>
class Behaviour : public AbstractBehaviour<Derived, Base> {
  public:
    using AbstractBehaviour<Derived, Base>::AbstractBehaviour;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace lk
