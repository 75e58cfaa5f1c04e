#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/host/HostResult.h"

namespace lk {

// One instance of a host class: the host side of the bridge (the phone's host application, or
// the desktop stand-in). A host class defines its methods by name in its constructor; methods
// take no arguments and answer with a value or an error. The host answers the game later
// through HostBridge::Post.
class HostInstance {
  public:
    using Method = std::function<HostResult()>;

    HostInstance() = default;
    HostInstance(const HostInstance&) = delete;
    HostInstance& operator=(const HostInstance&) = delete;
    virtual ~HostInstance() = default;

    bool HasMethod(std::string_view method) const {
        return methods_.find(method) != methods_.end();
    }
    // Runs a method that HasMethod knows.
    HostResult Invoke(std::string_view method) { return methods_.find(method)->second(); }

  protected:
    void Define(std::string method, Method body) { methods_[std::move(method)] = std::move(body); }

  private:
    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace lk
