#pragma once

#include "services/SceneIndexes.h"

namespace lk {

class Scene;

// The menu scene. Until the menu itself is built this is a real but empty scene: a camera and
// a title label, enough for the loader to go back and forth between menu and battle.
class MenuScene {
  public:
    static constexpr int kBuildIndex = static_cast<int>(SceneIndexes::MAIN_MENU);
    static constexpr const char* kName = "Menu";
    static constexpr const char* kTitlePath = "Canvas/Title";

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace lk
