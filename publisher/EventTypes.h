#pragma once

#include <string_view>

namespace lk {

// The events of the event bus.
enum class EventTypes { rewardGaSet = 0, rewardTx = 1 };

constexpr std::string_view EventTypeName(EventTypes type) {
    switch (type) {
        case EventTypes::rewardGaSet:
            return "rewardGaSet";
        case EventTypes::rewardTx:
            return "rewardTx";
    }
    return "unknown";
}

}  // namespace lk
