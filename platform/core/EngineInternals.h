#pragma once

// Records the engine keeps privately; shared by the files that implement Engine.

#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace lk {

struct Engine::PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double dueTime = 0.0;
};

struct Engine::SceneEntry {
    int buildIndex = 0;
    std::string name;
    SceneManager::Builder builder;
};

struct Engine::AsyncLoad {
    int buildIndex = 0;
    std::shared_ptr<AsyncOperation> operation;
    bool reachedFull = false;  // progress hit 0.9 in an earlier frame
};

// Calls one lifecycle hook; an exception is logged and stops nothing else.
template <class Fn>
void CallHook(Component& component, const char* hook, Fn&& fn);

}  // namespace lk

#include <exception>

#include "platform/core/Component.h"
#include "platform/log/Debug.h"

namespace lk {
template <class Fn>
void CallHook(Component& component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(hook) + " of a component on '" + component.name() +
                        "' failed: " + e.what());
    }
}
}  // namespace lk
