/*
 * Holds a scene's identity and finds its root objects by scanning the engine's object store, as a
 * scene keeps no list of its own.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace lk {

Scene::Scene(Kind kind, int buildIndex, std::string name) noexcept
    : kind_(kind), buildIndex_(buildIndex), name_(std::move(name)) {}

// Inactive roots are included, and the result is a snapshot.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : Engine::Current().objects()) {
        if (&object->scene() == this && !object->transform().parent())
            roots.push_back(object.get());
    }
    return roots;
}

}  // namespace lk
