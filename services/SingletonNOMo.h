#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace lk {

// Base of a plain (non-scene) object that exists once:
//   class UtlisManager : public SingletonNOMo<UtlisManager> { ... };
// The first `_instance()` makes it with its default constructor and calls Init once. The
// empty instance is tested again under threadSafeLock, so one object is made even when two
// threads ask at once.
template <class T>
class SingletonNOMo {
  public:
    virtual ~SingletonNOMo() = default;

    static inline std::mutex threadSafeLock;
    static inline std::atomic<T*> instance{nullptr};

    static T& _instance() {
        if (T* ready = instance.load(std::memory_order_acquire)) return *ready;
        const std::lock_guard lock(threadSafeLock);
        if (instance.load(std::memory_order_relaxed) == nullptr) {
            owned_ = std::make_unique<T>();
            instance.store(owned_.get(), std::memory_order_release);
            // An Init that throws leaves the object made; the lock is released on the way out.
            owned_->Init();
        }
        return *instance.load(std::memory_order_relaxed);
    }

    // Ends the instance (a fresh start of the program has none).
    static void ResetStatics() {
        const std::lock_guard lock(threadSafeLock);
        instance.store(nullptr, std::memory_order_release);
        owned_.reset();
    }

    virtual void Init() {}

  private:
    static inline std::unique_ptr<T> owned_;
};

}  // namespace lk
