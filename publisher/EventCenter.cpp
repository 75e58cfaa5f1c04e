/*
 * Supplies the bus's two non-template helpers; Fail logs and returns false, so a caller can return
 * its result directly.
 */
#include "publisher/EventCenter.h"

#include "platform/log/Debug.h"

namespace lk {

std::string EventCenter::Name(EventTypes eventType) {
    return std::string(EventTypeName(eventType));
}

bool EventCenter::Fail(const std::string& message) {
    Debug::LogError(message);
    return false;
}

}  // namespace lk
