/*
 * Plays the part of an ad service by queueing the notices a real one would send. Show reports an
 * error while the service is not ready; otherwise it queues a start and then an ending chosen by
 * StandInVideo::mode. In window mode the ending waits for the player's outcome.
 */
#include "publisher/StandInAdvertising.h"

#include <string>

#include "platform/time/Time.h"
#include "publisher/StandInVideo.h"

namespace lk {

void StandInAdvertising::Initialize(std::string_view gameId, bool testMode) {
    initialized_ = true;
    // Initialising again restarts the waiting time.
    initializedAt_ = Time::unscaledTime;
    onActivity.Notify(testMode ? "initialize-test" : "initialize", gameId);
}

bool StandInAdvertising::IsReady(std::string_view /*placement*/) const {
    // Initialised at 10.0 with a wait of 1.0, it is not ready at 10.5 and ready from 11.0 on.
    return initialized_ && Time::unscaledTime - initializedAt_ >= readySeconds_;
}

void StandInAdvertising::Show(std::string_view placement) {
    onActivity.Notify("show", placement);
    // An owned copy, because placement is only a view and the window's callback may run after Show
    // has returned.
    const std::string name(placement);
    if (!IsReady(placement)) {
        Queue({Notice::Kind::Error, name, Result::Failed});
        return;
    }
    Queue({Notice::Kind::Started, name, Result::Finished});
    switch (StandInVideo::mode) {
        case StandInVideo::Mode::Complete:
        case StandInVideo::Mode::Double:
            Queue({Notice::Kind::Finished, name, Result::Finished});
            break;
        case StandInVideo::Mode::Skip:
            Queue({Notice::Kind::Finished, name, Result::Skipped});
            break;
        case StandInVideo::Mode::Fail:
            Queue({Notice::Kind::Finished, name, Result::Failed});
            break;
        case StandInVideo::Mode::Window:
            // Without a window player the video ends as failed, so a started show still gets its
            // Finished notice.
            if (!StandInVideo::playInWindow) {
                Queue({Notice::Kind::Finished, name, Result::Failed});
                break;
            }
            // The callback holds a plain this pointer, so the service must outlive the video
            // playing in the window.
            StandInVideo::playInWindow([this, name](StandInVideo::Outcome outcome) {
                Queue({Notice::Kind::Finished, name,
                       outcome == StandInVideo::Outcome::Completed ? Result::Finished
                                                                   : Result::Skipped});
            });
            break;
    }
}

}  // namespace lk
