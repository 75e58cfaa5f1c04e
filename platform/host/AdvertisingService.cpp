/*
 * Holds back what an advertising backend reports and hands it out later in arrival order.
 * DeliverPending tells the static onActivity first and then the service's own listeners, while one
 * static slot, filled by Use and emptied by Reset, is where DeliverCurrent looks for the service.
 */
#include "platform/host/AdvertisingService.h"

#include <algorithm>

namespace lk {

namespace {
std::shared_ptr<AdvertisingService>& Slot() {
    static std::shared_ptr<AdvertisingService> service;
    return service;
}

const char* NoticeName(const AdvertisingService::Notice& notice) {
    using Kind = AdvertisingService::Notice::Kind;
    using Result = AdvertisingService::Result;
    switch (notice.kind) {
        case Kind::Ready:
            return "ready";
        case Kind::Error:
            return "error";
        case Kind::Started:
            return "started";
        case Kind::Finished:
            // The result is read for a Finished notice only; anything but Finished or Skipped
            // reads as failed.
            return notice.result == Result::Finished
                       ? "finished"
                       : (notice.result == Result::Skipped ? "skipped" : "failed");
    }
    return "unknown";
}
}  // namespace

int AdvertisingService::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void AdvertisingService::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void AdvertisingService::DeliverPending() {
    // Taking the whole queue first means a notice queued by a listener waits for the next call.
    std::deque<Notice> batch;
    batch.swap(pending_);
    for (const Notice& notice : batch) {
        onActivity.Notify(NoticeName(notice), notice.placement);
        // A listener may remove itself while it is told.
        const auto listeners = listeners_;
        // The copy is made per notice: a listener added during one notice first hears the next.
        for (const auto& [id, listener] : listeners) {
            if (listener) listener(notice);
        }
    }
}

AdvertisingService* AdvertisingService::Current() {
    return Slot().get();
}

void AdvertisingService::Use(std::shared_ptr<AdvertisingService> service) {
    Slot() = std::move(service);
}

void AdvertisingService::DeliverCurrent() {
    if (AdvertisingService* service = Current()) service->DeliverPending();
}

void AdvertisingService::Reset() {
    Slot().reset();
    onActivity.Clear();
}

}  // namespace lk
