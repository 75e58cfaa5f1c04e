#pragma once

#include <string>

namespace lk {

// A callback from the host: call method on the scene object named objectName with one string.
struct HostMessage {
    std::string objectName;
    std::string method;
    std::string argument;

    bool operator==(const HostMessage&) const = default;
};

}  // namespace lk
