#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace lk {

// Base of a scene component that exists once:
//   class ObjectTool : public SingletonMono<ObjectTool> { ... };
// `_instance()` finds the one component (inactive ones too) or makes it on the shared
// "MonoSingleton" object. The getter does not make anything persistent: the day clock marks
// that object as surviving scene loads, and the services on it survive with it.
template <class T>
class SingletonMono : public Behaviour<T> {
  public:
    static constexpr const char* kHostObjectName = "MonoSingleton";

    static inline Ref<T> instance;

    static T& _instance() {
        if (instance) return *instance;
        instance.Reset(FindObjectOfType<T>(/*includeInactive=*/true));
        if (!instance) {
            GameObject* host = GameObject::Find(kHostObjectName);
            if (host == nullptr) host = &GameObject::Create(kHostObjectName);
            // Its Awake runs during the adding, so a creation step sees a set-up component.
            T& made = host->AddComponent<T>();
            if (!instance) instance.Reset(&made);
        }
        return *instance;
    }

    // Forgets the instance (a fresh start of the program has none).
    static void ResetStatics() { instance.Reset(); }
};

}  // namespace lk
