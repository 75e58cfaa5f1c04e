/*
 * Makes host instances by name and turns their failures into stored or returned errors. Create
 * fills either the instance or the error text, and Call checks for the instance and the method
 * before it runs anything.
 */
#include "platform/host/HostObject.h"

#include <exception>

#include "platform/host/HostClassRegistry.h"
#include "platform/log/Debug.h"

namespace lk {

HostObject HostObject::Create(std::string_view className) {
    HostObject made;
    made.className_ = std::string(className);
    const HostClassRegistry::Factory* factory = HostClassRegistry::Find(className);
    if (!factory) {
        made.error_ = "host class not found: " + made.className_;
    } else {
        try {
            made.instance_ = (*factory)();
            // A factory may also refuse by returning null, which is recorded as an error just like
            // an exception.
            if (!made.instance_)
                made.error_ = "host class " + made.className_ + " made no instance";
        } catch (const std::exception& e) {
            made.error_ = "host class " + made.className_ + " failed to start: " + e.what();
        } catch (...) {
            made.error_ = "host class " + made.className_ + " failed to start";
        }
    }
    if (!made.error_.empty()) Debug::LogError(made.error_);
    return made;
}

HostResult HostObject::Call(std::string_view method) const {
    if (!instance_) {
        return HostResult::Error("no host object (" + className_ + ") for " + std::string(method));
    }
    // Invoke dereferences its lookup unchecked, so this test has to come first.
    if (!instance_->HasMethod(method)) {
        return HostResult::Error("no method " + std::string(method) + "() on host class " +
                                 className_);
    }
    try {
        return instance_->Invoke(method);
    } catch (const std::exception& e) {
        return HostResult::Error(std::string(method) + "() raised: " + e.what());
    } catch (...) {
        // Catches what does not derive from std::exception, so there is no text to pass on.
        return HostResult::Error(std::string(method) + "() raised an error");
    }
}

}  // namespace lk
