#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/tweens/TweenSystem.h"

namespace lk {

class Component;
class GameObject;
class Transform;

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The engine: owns every game object, the scenes, the routines, the tweens and the world
// systems, and runs one frame per Tick. Exactly one engine exists at a time (the program's, or
// a test's); Engine::Current() reaches it.
//
// Frame order of Tick(dt):
//   0. the stored settings' held writes retried, each system's FrameStart (input polled, pointer
//   events delivered); a time scale set
//      there already applies to this frame
//   1. fixed steps, as many as the game time asks: FixedUpdate, then each system's FixedStep
//   2. Start for components that have not started, then Update
//   3. routines and delayed calls   4. tweens
//   5. LateUpdate, then each system's LateStep   6. destroys that are due, then scene loads
//   7. the frame listener (drawing)
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Tick(float deltaTime);
    void RunFrames(int frames, float deltaTime = 1.0f / 60.0f);
    // Runs frames until done() answers true or maxFrames pass; true when done() did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float deltaTime = 1.0f / 60.0f);
    bool inFrame() const { return inFrame_; }
    // Game time the fixed steps have not taken yet: a battle's replay starts where it started.
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }

    // The template library: inactive originals kept outside every scene.
    GameObject& CreateTemplate(std::string name, bool ui = false);
    GameObject* FindTemplate(std::string_view name) const;

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return persistentScene_; }
    Scene& templateScene() { return templateScene_; }

    RoutineScheduler& routines() { return routines_; }
    TweenSystem& tweens() { return tweens_; }

    // A world system of type T, made on first use.
    template <class T>
    T& GetSystem() {
        for (auto& [type, system] : systems_) {
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
        }
        auto system = std::make_unique<T>();
        T& made = *system;
        const int order = made.order();
        auto at = systems_.begin();
        while (at != systems_.end() && at->second->order() <= order)
            ++at;
        systems_.emplace(at, std::type_index(typeid(T)), std::move(system));
        return made;
    }
    template <class T>
    T* FindSystem() {
        for (auto& [type, system] : systems_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        }
        return nullptr;
    }

    void SetFrameListener(std::function<void()> listener) { frameListener_ = std::move(listener); }

    // Objects, scenes and lifecycle; used by GameObject, Component and SceneManager.
    GameObject& NewObject(std::string name, bool ui, Transform* parent, Scene* scene);
    // The copy is posed (world position and rotation) before it wakes.
    GameObject& Clone(const GameObject& original, Transform* parent, std::optional<Pose> pose);
    void QueueDestroy(GameObject& object, float delaySeconds);
    void QueueDestroy(Component& component, float delaySeconds);
    void DestroyNow(GameObject& object);
    void MoveToScene(GameObject& root, Scene& scene);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void ComponentAdded(Component& component);
    void EnableChanged(Component& component);
    std::vector<GameObject*> LoadedObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    void RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder);
    bool IsSceneRegistered(int buildIndex) const;
    int SceneIndexOf(std::string_view name) const;
    void RequestLoad(int buildIndex);
    std::shared_ptr<const AsyncOperation> RequestLoadAsync(int buildIndex);
    int loadCount() const { return loadCount_; }

  private:
    struct PendingDestroy;
    struct SceneEntry;
    struct AsyncLoad;

    void RunFrameStarts(float unscaledDeltaTime);
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroys();
    void ProcessLoads();
    void LoadNow(int buildIndex);
    void UnloadActiveScene();
    void DestroyHierarchy(GameObject& root, bool runHooks);
    void EraseDestroyed();
    void MakeLive(Component& component);
    void MakeDead(Component& component);
    void CompactUpdateLists();

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    // Live components by the per-frame hooks their classes have.
    ComponentList updateList_{0};
    ComponentList fixedUpdateList_{1};
    ComponentList lateUpdateList_{2};
    std::vector<Component*> startQueue_;
    std::vector<PendingDestroy> pendingDestroys_;
    bool anyErased_ = false;
    std::size_t queuedObjects_ = 0;  // marked for destruction, not yet erased

    Scene persistentScene_;
    Scene templateScene_;
    std::unique_ptr<Scene> loadedScene_;
    Scene* activeScene_ = nullptr;
    std::vector<SceneEntry> sceneEntries_;
    std::vector<AsyncLoad> asyncLoads_;
    int pendingLoad_ = -1;
    int loadCount_ = 0;

    RoutineScheduler routines_;
    TweenSystem tweens_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::function<void()> frameListener_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
};

}  // namespace lk
