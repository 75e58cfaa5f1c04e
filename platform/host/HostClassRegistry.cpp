/*
 * Keeps one static map from class name to factory, which HostObject::Create reads through Find.
 * The transparent std::less<> lets a string_view be looked up without building a string.
 */
#include "platform/host/HostClassRegistry.h"

namespace lk {

std::map<std::string, HostClassRegistry::Factory, std::less<>>& HostClassRegistry::Classes() {
    static std::map<std::string, Factory, std::less<>> classes;
    return classes;
}

void HostClassRegistry::Register(std::string className, Factory factory) {
    Classes()[std::move(className)] = std::move(factory);
}

void HostClassRegistry::Unregister(std::string_view className) {
    if (auto it = Classes().find(className); it != Classes().end()) Classes().erase(it);
}

bool HostClassRegistry::IsRegistered(std::string_view className) {
    return Find(className) != nullptr;
}

const HostClassRegistry::Factory* HostClassRegistry::Find(std::string_view className) {
    auto it = Classes().find(className);
    // An empty factory counts as not registered, so a non-null answer can always be called. The
    // pointer refers into the map and holds only until that entry is erased.
    return it != Classes().end() && it->second ? &it->second : nullptr;
}

void HostClassRegistry::Reset() {
    Classes().clear();
}

}  // namespace lk
