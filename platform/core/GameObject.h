#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

class Scene;
class Transform;
class RectTransform;

// A named thing in a scene: a transform, a list of components, a tag, a layer and an active
// flag. Game objects are owned by the engine; game code holds them through Ref.
class GameObject final : public Object {
  public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~GameObject() override;

    // A new, active object in the active scene (or under parent, in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a RectTransform, for screen controls.
    static GameObject& CreateUI(std::string name, Transform* parent = nullptr);

    Transform& transform() const { return *transform_; }
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::move(component));
        return added;
    }
    // Adds a component made elsewhere (a copy, for Instantiate); it wakes like any other.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* match = As<T>(*c); match && !c->destroyQueued_) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (T* match = As<T>(*c); match && !c->destroyQueued_) found.push_back(match);
        }
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects of the loaded scenes only, as the usual engines do.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Engine;
    friend class Lifecycle;
    friend class Transform;

    // Component classes answer by key; interfaces a component implements need dynamic_cast.
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return c.IsA(ComponentTypeKey<T>()) ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }

    explicit GameObject(std::string objectName);

    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
};

// A deep copy of original with all its components and children, placed in the active scene
// (or under parent). Awake and OnEnable run on the copy once it is complete.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    // The same component sits at the same index in the copy.
    const auto& from = original.gameObject().components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &original) return static_cast<T&>(*copy.components()[i]);
    }
    return *copy.GetComponent<T>();
}

// Destroyed at the end of this frame, or after delaySeconds of game time.
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);
// At once, with OnDisable/OnDestroy; for tools and tests, never from inside a hook.
void DestroyImmediate(GameObject& object);
// The object and its children survive later scene loads.
void DontDestroyOnLoad(GameObject& object);

// Every loaded component of type T (inactive objects only when asked), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// ---- template members -------------------------------------------------------------------

namespace detail {
// Objects of the loaded scenes (active scene and persistent scene), in creation order.
std::vector<GameObject*> LoadedObjects();
void CollectHierarchy(const GameObject& root, bool includeInactive, std::vector<GameObject*>& out);
GameObject* ParentObject(const GameObject& object);
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    detail::CollectHierarchy(*this, includeInactive, objects);
    for (GameObject* object : objects) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    detail::CollectHierarchy(*this, includeInactive, objects);
    std::vector<T*> found;
    for (GameObject* object : objects) {
        for (T* c : object->GetComponents<T>())
            found.push_back(c);
    }
    return found;
}

// The components are looked at before the object's activity: most objects have none of the
// kind asked for, and the activity walks up to the root.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* object : detail::LoadedObjects()) {
        if (!object->GetComponent<T>()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (T* c : object->GetComponents<T>())
            found.push_back(c);
    }
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* object : detail::LoadedObjects()) {
        T* first = object->GetComponent<T>();
        if (first && (includeInactive || object->activeInHierarchy())) return first;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = detail::ParentObject(*o)) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

// On every hot path (physics, navigation, turrets): inline, now that GameObject is complete.
inline Transform& Component::transform() const {
    return owner_->transform();
}

}  // namespace lk

#include "platform/core/Transform.h"
