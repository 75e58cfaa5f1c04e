#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Debug.h"

namespace lk {

// The listeners of a screen control's event (a click, a changed value). A failing listener is
// logged and the others still run; nothing escapes into the frame.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; this call runs the ones it started with.
        const std::vector<Listener> running = listeners_;
        for (const Listener& listener : running) {
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("a screen control's listener failed: ") + e.what());
            }
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace lk
