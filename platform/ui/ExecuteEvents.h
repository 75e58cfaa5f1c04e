#pragma once

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"

namespace lk {

// Hands a pointer event to the components of an object that implement a handler interface.
class ExecuteEvents {
  public:
    // Calls fn(handler) on every enabled component of object implementing Handler; true when
    // there was one. A throwing handler is logged; the frame goes on.
    template <class Handler, class Fn>
    static bool Execute(GameObject& object, Fn&& fn) {
        bool any = false;
        for (Handler* handler : object.GetComponents<Handler>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (!component || !component->isActiveAndEnabled()) continue;
            any = true;
            try {
                fn(*handler);
            } catch (const std::exception& e) {
                Debug::LogError("pointer event on '" + object.name + "' failed: " + e.what());
            }
        }
        return any;
    }

    template <class Handler>
    static bool Handles(const GameObject& object) {
        for (Handler* handler : object.GetComponents<Handler>()) {
            auto* component = dynamic_cast<Component*>(handler);
            if (component && component->isActiveAndEnabled()) return true;
        }
        return false;
    }

    // The object itself or its nearest ancestor that handles the event: a tap on a button's
    // caption reaches the button.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = detail::ParentObject(*o)) {
            if (Handles<Handler>(*o)) return o;
        }
        return nullptr;
    }
};

}  // namespace lk
