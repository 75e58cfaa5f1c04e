#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Listeners.h"

namespace lk {

class Scene;

// Scenes by build index and name, each made by a builder function (the role a scene file plays).
// A load replaces the active scene: its objects are disabled and destroyed, then the new scene
// is built and its objects wake. Loads asked for during a frame happen at the end of it.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    // The number of scene loads completed so far (tests wait on it).
    static int loadCount();

    // A scene has loaded and its objects are awake: its build index and name.
    static inline Listeners<int, std::string_view> onSceneLoaded;
};

}  // namespace lk
