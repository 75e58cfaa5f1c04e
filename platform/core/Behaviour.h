#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace lk {

// Every concrete component derives through this: it supplies the copy that Instantiate makes.
//   class Tower : public Behaviour<Tower> { ... };
//   class SphereCollider : public Behaviour<SphereCollider, Collider> { ... };
template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace lk
