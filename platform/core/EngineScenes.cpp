// Engine: scene registration and loading.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"

namespace lk {

namespace {
// Each frame of an asynchronous load moves its progress this far, up to 0.9.
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kAsyncLoadedProgress = 0.9f;
}  // namespace

void Engine::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    // Registering an index again replaces the earlier entry, so an index has one builder at most.
    std::erase_if(sceneEntries_, [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    sceneEntries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool Engine::IsSceneRegistered(int buildIndex) const {
    return std::any_of(sceneEntries_.begin(), sceneEntries_.end(),
                       [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
}

int Engine::SceneIndexOf(std::string_view name) const {
    for (const auto& entry : sceneEntries_) {
        // If two scenes share a name, the one registered earlier is found.
        if (entry.name == name) return entry.buildIndex;
    }
    return -1;
}

void Engine::RequestLoad(int buildIndex) {
    if (!IsSceneRegistered(buildIndex)) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    if (inFrame_) {
        // There is one place for a waiting load, so the last request in a frame replaces those
        // before it.
        pendingLoad_ = buildIndex;
    } else {
        // Outside a frame the old scene is gone and the new one is awake by the time this returns.
        LoadNow(buildIndex);
    }
}

std::shared_ptr<const AsyncOperation> Engine::RequestLoadAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsSceneRegistered(buildIndex)) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " is not registered");
        return operation;  // never completes, as a failed load never does
    }
    // Waits for ProcessLoads even when asked for outside a frame, so it moves on only while frames
    // run.
    asyncLoads_.push_back({buildIndex, operation, false});
    return operation;
}

void Engine::ProcessLoads() {
    // Taken out before loading, so that a request made by the new scene's hooks is kept for the
    // next frame.
    int toLoad = pendingLoad_;
    pendingLoad_ = -1;
    std::vector<AsyncLoad> loads;
    loads.swap(asyncLoads_);
    for (auto& load : loads) {
        if (load.reachedFull) {
            // A finished asynchronous load overrides a plain request, and the last of several
            // wins; the others still report that they are done.
            toLoad = load.buildIndex;
            load.operation->progress = 1.0f;
            load.operation->isDone = true;
            continue;
        }
        load.operation->progress =
            std::min(kAsyncLoadedProgress, load.operation->progress + kAsyncProgressPerFrame);
        // From 0 the progress goes 0.3, 0.6, 0.9 over three frames, and the scene is loaded in the
        // fourth.
        load.reachedFull = load.operation->progress >= kAsyncLoadedProgress;
        asyncLoads_.push_back(std::move(load));
    }
    if (toLoad >= 0) LoadNow(toLoad);
}

void Engine::UnloadActiveScene() {
    Scene* old = loadedScene_.get();
    for (GameObject* root : old->GetRootGameObjects()) {
        if (!root->destroyQueued_) DestroyHierarchy(*root, true);
    }
    // Whatever the old scene's last hooks made there goes with it, without hooks.
    for (GameObject* root : old->GetRootGameObjects())
        DestroyHierarchy(*root, false);
    // The objects point to their scene, so they must be freed before LoadNow replaces it.
    EraseDestroyed();
}

void Engine::LoadNow(int buildIndex) {
    // The index must be registered, because the entry is used without a check; both request
    // methods test this first.
    const auto entry =
        std::find_if(sceneEntries_.begin(), sceneEntries_.end(),
                     [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    const bool wasInFrame = inFrame_;
    inFrame_ = true;  // loads asked for by the new scene's hooks wait for the next frame
    UnloadActiveScene();
    loadedScene_ = std::make_unique<Scene>(Scene::Kind::Loaded, entry->buildIndex, entry->name);
    activeScene_ = loadedScene_.get();
    const SceneManager::Builder builder = entry->builder;  // the builder may register scenes
    builder(*loadedScene_);
    // Set only after the builder returns, so the loop below wakes roots of a scene that is fully
    // built.
    loadedScene_->running_ = true;
    for (GameObject* root : loadedScene_->GetRootGameObjects()) {
        if (root->activeInHierarchy()) Activate(*root);
    }
    ++loadCount_;
    SceneManager::onSceneLoaded.Notify(loadedScene_->buildIndex(), loadedScene_->name());
    inFrame_ = wasInFrame;
    // Outside a frame no ProcessLoads follows, so a load requested during this one is carried out
    // now; within a frame it stays pending.
    if (!inFrame_ && pendingLoad_ >= 0) {
        const int next = pendingLoad_;
        pendingLoad_ = -1;
        LoadNow(next);
    }
}

}  // namespace lk
