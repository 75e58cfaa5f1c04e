// Engine: activation, enabling and the Awake / OnEnable / OnDisable order.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace lk {

namespace {
// The transform takes no part in the lifecycle: it has no hooks and must not cost an update.
bool TakesPart(const GameObject& object, const Component& c) {
    return &c != &object.transform();
}
}  // namespace

void Engine::MakeLive(Component& c) {
    c.live_ = true;
    const unsigned hooks = c.FrameHooks();
    if (hooks & Component::kUpdateHook) updateList_.Add(c);
    if (hooks & Component::kFixedUpdateHook) fixedUpdateList_.Add(c);
    if (hooks & Component::kLateUpdateHook) lateUpdateList_.Add(c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Engine::MakeDead(Component& c) {
    c.live_ = false;
    updateList_.Remove(c);
    fixedUpdateList_.Remove(c);
    lateUpdateList_.Remove(c);
    if (c.startQueued_) {
        std::erase(startQueue_, &c);
        c.startQueued_ = false;
    }
}

void Engine::Activate(GameObject& root) {
    // Parent first, then its children in order; each component gets Awake then OnEnable.
    std::vector<GameObject*> objects;
    detail::CollectHierarchy(root, false, objects);
    for (GameObject* object : objects) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            if (!object->activeInHierarchy()) break;  // a hook may deactivate it again
            Component& c = *object->components_[i];
            if (!TakesPart(*object, c) || c.destroyQueued_) continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                CallHook(c, "Awake", [&c] { c.Awake(); });
            }
            if (c.enabled_ && !c.live_ && object->activeInHierarchy()) {
                MakeLive(c);
                CallHook(c, "OnEnable", [&c] { c.OnEnable(); });
            }
        }
    }
}

void Engine::Deactivate(GameObject& root) {
    std::vector<GameObject*> objects;
    detail::CollectHierarchy(root, true, objects);
    for (GameObject* object : objects) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (!TakesPart(*object, c)) continue;
            // Routines end with their object's activity, as they do in the usual engines.
            routines_.StopAll(c);
            if (c.live_) {
                MakeDead(c);
                CallHook(c, "OnDisable", [&c] { c.OnDisable(); });
            }
        }
    }
}

void Engine::ComponentAdded(Component& c) {
    GameObject& object = c.gameObject();
    if (!object.activeInHierarchy()) return;  // Awake waits for the first activation
    c.awoken_ = true;
    CallHook(c, "Awake", [&c] { c.Awake(); });
    if (c.enabled_ && !c.live_ && object.activeInHierarchy() && !c.destroyQueued_) {
        MakeLive(c);
        CallHook(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

void Engine::EnableChanged(Component& c) {
    GameObject& object = c.gameObject();
    if (!object.activeInHierarchy() || !c.awoken_ || !TakesPart(object, c)) return;
    if (c.enabled_ && !c.live_ && !c.destroyQueued_) {
        MakeLive(c);
        CallHook(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!c.enabled_ && c.live_) {
        MakeDead(c);
        CallHook(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

}  // namespace lk
