/*
 * Static front for registering and loading scenes: the functions here keep no state and forward to
 * the current Engine. Loads by name are first turned into a build index and then take the same
 * path as loads by index.
 */
#include "platform/core/SceneManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/log/Debug.h"

namespace lk {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    Engine::Current().RegisterScene(buildIndex, std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(int buildIndex) {
    return Engine::Current().IsSceneRegistered(buildIndex);
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().RequestLoad(buildIndex);
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = Engine::Current().SceneIndexOf(name);
    // A negative index means the name is unknown; the error is logged and no load is requested, so
    // the active scene stays.
    if (index < 0) {
        Debug::LogError("no scene is named '" + std::string(name) + "'");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().RequestLoadAsync(buildIndex);
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return LoadSceneAsync(Engine::Current().SceneIndexOf(name));
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}
int SceneManager::loadCount() {
    return Engine::Current().loadCount();
}

}  // namespace lk
