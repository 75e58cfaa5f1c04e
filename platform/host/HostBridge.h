#pragma once

#include <cstddef>
#include <string>

#include "platform/host/HostMessage.h"

namespace lk {

// The way in for host callbacks. The host posts from any thread; the messages wait in a queue
// until the driver delivers them on the main thread between two frames (after Engine::Tick
// returns, before the next one): each goes to the IHostMessageReceiver components of the active
// scene object of that name. An unknown object or a method no receiver has is logged and
// dropped.
//
// The driver (desktop loop, headless runner, a test) calls DeliverPending once per frame; the
// queue is not drained from inside a frame so that game code never sees a callback between two
// of its own hooks.
class HostBridge {
  public:
    // Any thread.
    static void Post(std::string objectName, std::string method, std::string argument);
    static std::size_t pendingCount();

    // Main thread, between frames. Delivers what was queued when it was called (messages the
    // handlers cause wait for the next call) and answers how many reached a receiver. Inside a
    // frame it delivers nothing and logs why.
    static int DeliverPending();

    // Drops every queued message (program-start state).
    static void Reset();

  private:
    static bool Deliver(const HostMessage& message);
};

}  // namespace lk
