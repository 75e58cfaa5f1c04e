/*
 * Creates, finds, activates and destroys game objects, handing the real work to the current
 * Engine. What is decided here is activity: an object counts as active only while its scene runs,
 * its destruction is not queued, and it and its ancestors all have their own flag set. SetActive
 * compares that answer before and after a change to see whether the engine must act, and the
 * searches filter by it. The detail functions at the end give the header's templates their object
 * list and hierarchy walk.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace lk {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewObject(std::move(name), false, parent, nullptr);
}

GameObject& GameObject::CreateUI(std::string name, Transform* parent) {
    return Engine::Current().NewObject(std::move(name), true, parent, nullptr);
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform_);
}

bool GameObject::activeInHierarchy() const {
    if (!scene_->running() || destroyQueued_) return false;
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

// Under an inactive parent, switching the flag from false to true leaves both answers false: the
// flag is remembered, but the engine is not called.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, since activeInHierarchy looks at activeSelf_ itself.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) {
        Engine::Current().Activate(*this);
    } else {
        Engine::Current().Deactivate(*this);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // The owner is set before ComponentAdded because a component reaches its object and transform
    // through owner_. The reference taken next stays valid after the move, which passes on the
    // pointer and not the component.
    component->owner_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    Engine::Current().ComponentAdded(added);
    return added;
}

namespace {
GameObject* FindByPath(std::string_view path) {
    const auto slash = path.find('/');
    // For "Base/Turret/Gun" the root name is "Base" and "Turret/Gun" is left for Transform::Find.
    // Several roots may share the name, so each is tried in turn.
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* object : detail::LoadedObjects()) {
        if (object->transform().parent() || object->name != rootName) continue;
        if (slash == std::string_view::npos) {
            if (object->activeInHierarchy()) return object;
            continue;
        }
        Transform* found = object->transform().Find(path.substr(slash + 1));
        // Transform::Find also returns inactive children, so activity is checked here; an inactive
        // match moves the search on to the next root of that name.
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
    for (GameObject* object : detail::LoadedObjects()) {
        if (object->name == nameOrPath && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* object : detail::LoadedObjects()) {
        if (object->tag == tag && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : detail::LoadedObjects()) {
        if (object->tag == tag && object->activeInHierarchy()) found.push_back(object);
    }
    return found;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Current().Clone(original, parent, std::nullopt);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Engine::Current().Clone(original, parent, Pose{position, rotation});
}

void Destroy(GameObject& object, float delaySeconds) {
    Engine::Current().QueueDestroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
    Engine::Current().QueueDestroy(component, delaySeconds);
}
void DestroyImmediate(GameObject& object) {
    Engine::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, not just the given object, because a child lives in its parent's
    // scene.
    Transform& root = object.transform().root();
    Engine& engine = Engine::Current();
    engine.MoveToScene(root.gameObject(), engine.persistentScene());
}

namespace detail {
GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

std::vector<GameObject*> LoadedObjects() {
    return Engine::Current().LoadedObjects();
}

void CollectHierarchy(const GameObject& root, bool includeInactive, std::vector<GameObject*>& out) {
    // Tests the object's own flag, so an inactive object cuts off its whole subtree while an
    // inactive ancestor above the starting root has no effect. Results are appended; out is not
    // cleared first.
    if (!includeInactive && !root.activeSelf()) return;
    out.push_back(const_cast<GameObject*>(&root));
    for (const Transform* child : root.transform().children()) {
        CollectHierarchy(child->gameObject(), includeInactive, out);
    }
}
}  // namespace detail

}  // namespace lk
