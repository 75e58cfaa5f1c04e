#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace lk {

// The one way an object points at another. It reads as null once the target is destroyed, so
// "if the target still exists" is simply `if (target)`. T may also be an interface that a
// component implements (for example a damage contract).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.get()); }

    T* get() const { return life_ && life_->object ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* target = nullptr) {
        if (!target) {
            target_ = nullptr;
            life_.reset();
            return;
        }
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        target_ = object ? target : nullptr;
        life_ = object ? object->life() : nullptr;
    }

  private:
    T* target_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};

}  // namespace lk
