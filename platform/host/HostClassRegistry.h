#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/HostInstance.h"

namespace lk {

// The host classes the program can make instances of, by their fully qualified name. On the
// phone these are the host application's classes; the desktop build registers its stand-in and
// tests register their own. Main thread only.
class HostClassRegistry {
  public:
    using Factory = std::function<std::unique_ptr<HostInstance>()>;

    // A later registration of the same name replaces the earlier one.
    static void Register(std::string className, Factory factory);
    static void Unregister(std::string_view className);
    static bool IsRegistered(std::string_view className);
    // Null when the class is not registered.
    static const Factory* Find(std::string_view className);
    // No classes (program-start state).
    static void Reset();

  private:
    static std::map<std::string, Factory, std::less<>>& Classes();
};

}  // namespace lk
