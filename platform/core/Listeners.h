#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lk {

// Watchers of something that happens in a run (a popup shown, a scene loaded, a log line), for
// the tools that report a run as it goes. The game itself never listens: nothing it does may
// depend on whether anyone watches. Listeners are static, so ResetAllStatics clears them.
template <class... Args>
class Listeners {
  public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }

    void Notify(Args... args) const {
        for (const Listener& listener : listeners_)
            listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace lk
