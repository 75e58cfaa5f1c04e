#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace lk {

class Collider;
class GameObject;
class Transform;

// One address per component class: the key GetComponent<T> compares against. It stands in for
// dynamic_cast there, whose type-name comparisons made component lookups a fifth of a battle frame.
template <class T>
const void* ComponentTypeKey() {
    static const char key = 0;
    return &key;
}

// A piece of behaviour or data on a game object. The engine calls the hooks:
//   Awake      once, when the object is first active (at once for an object that is active
//              when the component is added; after the scene builder for scene objects)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the component's first Update
//   Update / FixedUpdate / LateUpdate   while enabled on an active object, after Start
//   OnDisable  when it stops being enabled on an active object (also before OnDestroy)
//   OnDestroy  once, when it is destroyed, if Awake ran
// Derive through Behaviour<Derived> (Behaviour.h), which gives the copy that Instantiate needs.
class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines belong to the component that starts them and stop when it is destroyed or its
    // object is deactivated. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after delay seconds of game time (like a routine, stopped with the object).
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();

    virtual std::unique_ptr<Component> Clone() const = 0;
    // True when this component is a T for the T whose key is given (Behaviour answers for its
    // whole chain of bases).
    virtual bool IsA(const void* typeKey) const { return typeKey == ComponentTypeKey<Component>(); }

    // The per-frame hooks a component class overrides; the engine calls only those, so that
    // the many components without them cost nothing each frame. Behaviour answers for its class;
    // a class made without it is called for all three.
    enum FrameHook : unsigned { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
    virtual unsigned FrameHooks() const { return kUpdateHook | kFixedUpdateHook | kLateUpdateHook; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    friend class ComponentList;

    GameObject* owner_ = nullptr;  // the owner outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // receiving updates: awoken, enabled and active in the hierarchy
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int frameSlots_[3] = {-1, -1, -1};  // places in the engine's update, fixed and late lists
};

}  // namespace lk

// The template members above need the full GameObject.
#include "platform/core/GameObject.h"
