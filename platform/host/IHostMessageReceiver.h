#pragma once

#include <string>
#include <string_view>

namespace lk {

// Implemented by a component that takes host callbacks addressed to its object.
// HostMethodTable<T> makes the name-to-method dispatch a one-liner.
class IHostMessageReceiver {
  public:
    virtual ~IHostMessageReceiver() = default;
    // True when this component has the method (whatever the method then did).
    virtual bool OnHostMessage(std::string_view method, const std::string& argument) = 0;
};

}  // namespace lk
