/*
 * Drains two queues in a fixed order: host messages first, then advertising notices.
 */
#include "platform/host/HostAnswers.h"

#include "platform/host/AdvertisingService.h"
#include "platform/host/HostBridge.h"

namespace lk {

void HostAnswers::DeliverBetweenFrames() {
    HostBridge::DeliverPending();
    AdvertisingService::DeliverCurrent();
}

}  // namespace lk
