#pragma once

#include <memory>

namespace lk {

class Object;

namespace detail {
// Shared by an object and every Ref to it; the engine clears it when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything a Ref can point at: game objects and components.
class Object {
  public:
    Object();
    // A copy is a new object: it gets its own identity, never the original's.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<detail::ObjectLife>& life() const { return life_; }

  private:
    std::shared_ptr<detail::ObjectLife> life_;
    int instanceId_;
};

}  // namespace lk
