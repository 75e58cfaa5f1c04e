#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host/HostInstance.h"
#include "platform/host/HostResult.h"

namespace lk {

// The game's handle on an instance of a host class. Copies share the instance, as handles on
// host objects do. A handle whose making failed is empty: it keeps the error, and every call on
// it answers with an error too.
class HostObject {
  public:
    HostObject() = default;

    // Makes an instance of a registered host class; failure (class unknown, or the class refused)
    // is logged and gives an empty handle.
    static HostObject Create(std::string_view className);

    bool valid() const { return instance_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const std::string& className() const { return className_; }
    // Why making the instance failed (empty when it did not).
    const std::string& error() const { return error_; }

    // Calls a method by name without arguments. An empty handle, an unknown method or an error
    // raised by the host come back as an error value; nothing is thrown.
    HostResult Call(std::string_view method) const;

  private:
    std::string className_;
    std::string error_;
    std::shared_ptr<HostInstance> instance_;
};

}  // namespace lk
