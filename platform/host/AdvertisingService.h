#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Listeners.h"

namespace lk {

// An outside service that shows rewarded video ads: initialised with a game identifier, asked
// whether a placement is ready, told to show one, and answering with notices. Notices wait in a
// queue until the driver delivers them on the main thread between frames, like host callbacks.
class AdvertisingService {
  public:
    enum class Result { Finished, Skipped, Failed };
    struct Notice {
        enum class Kind { Ready, Error, Started, Finished };
        Kind kind = Kind::Ready;
        std::string placement;
        Result result = Result::Finished;  // of a Finished notice
    };
    using Listener = std::function<void(const Notice&)>;

    virtual ~AdvertisingService() = default;

    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    virtual void Show(std::string_view placement) = 0;

    // A number to remove the listener with.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Main thread, between frames: hands the queued notices to the listeners.
    void DeliverPending();

    // The service the game uses; none until the program sets one.
    static AdvertisingService* Current();
    static void Use(std::shared_ptr<AdvertisingService> service);
    // Delivers the current service's notices, if there is one.
    static void DeliverCurrent();
    static void Reset();

    // What the service was asked and answered: (what, detail), for the tools that report a run.
    static inline Listeners<std::string_view, std::string_view> onActivity;

  protected:
    void Queue(Notice notice) { pending_.push_back(std::move(notice)); }

  private:
    std::deque<Notice> pending_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace lk
