// Engine: the object store, templates, copies and destruction.
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/EngineInternals.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace lk {

// The parent's scene wins over the scene argument, and the active scene is used when both are
// null. The transform goes in as components_[0], which other loops rely on when they start at 1 to
// skip it.
GameObject& Engine::NewObject(std::string name, bool ui, Transform* parent, Scene* scene) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    std::unique_ptr<Transform> transform;
    if (ui) {
        transform = std::make_unique<RectTransform>();
    } else {
        transform = std::make_unique<Transform>();
    }
    transform->owner_ = object.get();
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    object->scene_ = parent ? parent->gameObject().scene_ : (scene ? scene : activeScene_);
    GameObject& made = *object;
    // Ownership moves to the store here, so later code must use the reference taken above and not
    // the emptied pointer.
    objects_.push_back(std::move(object));
    if (parent) made.transform_->SetParent(parent, false);
    return made;
}

GameObject& Engine::CreateTemplate(std::string name, bool ui) {
    return NewObject(std::move(name), ui, nullptr, &templateScene_);
}

GameObject* Engine::FindTemplate(std::string_view name) const {
    for (const auto& object : objects_) {
        // Only roots count, so a template's child is not found by name. Among equal names the one
        // made first is returned.
        if (object->scene_ == &templateScene_ && !object->transform().parent() &&
            object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

namespace {
// Copies one object and its children into the (never running) template scene.
GameObject& CopyHierarchy(Engine& engine, const GameObject& original, Transform* parent) {
    const bool ui = original.rectTransform() != nullptr;
    // Everything is built under the template scene whatever scene the original is in; the later
    // move to the target scene is what wakes the finished copy.
    GameObject& copy = engine.NewObject(original.name, ui, parent, &engine.templateScene());
    copy.name = original.name;
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.SetActive(original.activeSelf());
    Transform& t = copy.transform();
    if (ui) {
        RectTransform& to = *copy.rectTransform();
        const RectTransform& from = *original.rectTransform();
        to.anchoredPosition = from.anchoredPosition;
        to.sizeDelta = from.sizeDelta;
        to.anchorMin = from.anchorMin;
        to.anchorMax = from.anchorMax;
        to.pivot = from.pivot;
    }
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    // Starts at 1 because NewObject has already made the transform, whose values were copied
    // above.
    for (std::size_t i = 1; i < original.components().size(); ++i) {
        copy.AddComponent(original.components()[i]->Clone());
    }
    // Each child copy gets this copy as its parent, and so takes the template scene from it in
    // NewObject.
    for (const Transform* child : original.transform().children()) {
        CopyHierarchy(engine, child->gameObject(), &t);
    }
    return copy;
}
}  // namespace

GameObject& Engine::Clone(const GameObject& original, Transform* parent, std::optional<Pose> pose) {
    // Copied without the parent on purpose: NewObject would otherwise put the copy straight into
    // the parent's scene, before its components and children are complete.
    GameObject& copy = CopyHierarchy(*this, original, nullptr);
    Transform& t = copy.transform();
    // Linked and posed while still in the template scene, so it wakes complete and in place.
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
    }
    if (pose) {
        // Comes after the link to the parent because the pose is in world space, while the local
        // values copied from the original are relative to the parent.
        t.SetPosition(pose->position);
        t.SetRotation(pose->rotation);
    }
    MoveToScene(copy, parent ? parent->gameObject().scene() : *activeScene_);
    return copy;
}

// Compares the root's activity before and after the scene change and runs hooks only if it
// differs. A root active in both scenes moves without OnDisable or OnEnable.
void Engine::MoveToScene(GameObject& root, Scene& scene) {
    const bool wasActive = root.activeInHierarchy();
    std::vector<GameObject*> objects;
    detail::CollectHierarchy(root, true, objects);
    for (GameObject* object : objects)
        object->scene_ = &scene;
    const bool nowActive = root.activeInHierarchy();
    if (!wasActive && nowActive) Activate(root);
    if (wasActive && !nowActive) Deactivate(root);
}

void Engine::QueueDestroy(GameObject& object, float delaySeconds) {
    // Outside a frame a template goes at once and its delay is ignored. Other objects wait for the
    // next Tick even with no delay.
    if (object.scene_ == &templateScene_ && !inFrame_) {
        DestroyNow(object);
        return;
    }
    // Due times are in scaled game time: at time 10 a delay of 2 falls due at 12, and a time scale
    // of 0 holds it back. A negative delay counts as 0.
    pendingDestroys_.push_back(
        {Ref<GameObject>(object), {}, Time::time + std::max(0.0f, delaySeconds)});
}

void Engine::QueueDestroy(Component& component, float delaySeconds) {
    if (&component == &component.gameObject().transform()) {
        Debug::LogError("a transform cannot be destroyed without its object");
        return;
    }
    pendingDestroys_.push_back(
        {{}, Ref<Component>(component), Time::time + std::max(0.0f, delaySeconds)});
}

void Engine::ProcessDestroys() {
    // Hooks may destroy more; those due now go in the same pass.
    const auto isDue = [](const PendingDestroy& p) { return p.dueTime <= Time::time + 1e-9; };
    // Sixteen passes bound a chain of hooks that keep destroying more; what is still due then
    // stays queued for the next frame.
    for (int pass = 0; pass < 16 && !pendingDestroys_.empty(); ++pass) {
        // Most frames nothing falls due (a battle keeps dozens of timed destroys waiting): no
        // lists are made then.
        if (std::none_of(pendingDestroys_.begin(), pendingDestroys_.end(), isDue)) break;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& pending : pendingDestroys_) {
            (isDue(pending) ? due : later).push_back(std::move(pending));
        }
        // Put back before any hook runs, so that destroys queued by hooks are added to this list
        // while the loop walks its own.
        pendingDestroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& pending : due) {
            // An object queued twice, or already taken along with its parent, is marked by now and
            // is passed over.
            if (GameObject* object = pending.object.get(); object && !object->destroyQueued_) {
                DestroyHierarchy(*object, true);
            } else if (Component* c = pending.component.get(); c && !c->destroyQueued_) {
                // Marked before the hooks, so EnableChanged will not make it live again if
                // OnDisable enables it.
                c->destroyQueued_ = true;
                routines_.StopAll(*c);
                routines_.CancelInvoke(*c);
                if (c->live_) {
                    // Taken off the update lists and the start queue first, since they hold plain
                    // pointers and the component is freed below.
                    MakeDead(*c);
                    CallHook(*c, "OnDisable", [c] { c->OnDisable(); });
                }
                // A component that never got Awake gets no OnDestroy either.
                if (c->awoken_) CallHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
                std::erase_if(c->gameObject().components_,
                              [c](const auto& owned) { return owned.get() == c; });
            }
        }
        EraseDestroyed();
    }
}

// Runs the hooks and frees the objects before returning, so references to the object or its
// children are invalid afterwards.
void Engine::DestroyNow(GameObject& object) {
    DestroyHierarchy(object, true);
    EraseDestroyed();
}

// Marks and unlinks the whole hierarchy but frees nothing; EraseDestroyed must follow. Without
// runHooks neither OnDisable nor OnDestroy is called, yet routines and list entries are still
// cleared.
void Engine::DestroyHierarchy(GameObject& root, bool runHooks) {
    std::vector<GameObject*> objects;
    detail::CollectHierarchy(root, true, objects);
    if (runHooks && root.activeInHierarchy()) Deactivate(root);
    for (GameObject* object : objects) {
        // Counted once per object, because EraseDestroyed uses this number to know when its search
        // may stop.
        if (!object->destroyQueued_) ++queuedObjects_;
        object->destroyQueued_ = true;
        for (std::size_t i = 1; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            routines_.StopAll(c);
            routines_.CancelInvoke(c);
            // Deactivate may have been skipped, and the update lists must not keep a pointer to a
            // component about to be freed.
            if (c.live_) MakeDead(c);
            if (runHooks && c.awoken_ && !c.destroyQueued_) {
                c.destroyQueued_ = true;
                CallHook(c, "OnDestroy", [&c] { c.OnDestroy(); });
            }
        }
    }
    // Only the root is unlinked from a surviving parent; links inside the hierarchy go away
    // together with it.
    if (Transform* parent = root.transform().parent()) parent->RemoveChild(root.transform());
    root.transform().parent_ = nullptr;
    root.transform().Touch();
    anyErased_ = true;
}

void Engine::EraseDestroyed() {
    if (!anyErased_) return;
    anyErased_ = false;
    // What goes is mostly what came last (shots, effects), while the map's thousands of tiles
    // stay at the front: look from the back only as far as the last of them.
    std::size_t from = objects_.size();
    // With ten objects, two of them marked at 7 and 9, the search stops at 7 and the first seven
    // are never looked at.
    for (std::size_t found = 0; from > 0 && found < queuedObjects_;)
        if (objects_[--from]->destroyQueued_) ++found;
    queuedObjects_ = 0;
    const auto first = objects_.begin() + static_cast<std::ptrdiff_t>(from);
    // remove_if keeps the order of those that stay, so the store remains in creation order.
    objects_.erase(std::remove_if(first, objects_.end(),
                                  [](const auto& object) { return object->destroyQueued_; }),
                   objects_.end());
}

// Takes in persistent and inactive objects, but not templates or objects marked for destruction.
// The result is a snapshot of plain pointers and is good only until objects are next erased.
std::vector<GameObject*> Engine::LoadedObjects() const {
    std::vector<GameObject*> loaded;
    loaded.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (object->scene_ != &templateScene_ && !object->destroyQueued_) {
            loaded.push_back(object.get());
        }
    }
    return loaded;
}

}  // namespace lk
