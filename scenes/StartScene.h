#pragma once

namespace lk {

class Scene;

// The first scene of the program: the scene loader with its loading screen, and the one
// component that hands over to the menu at once.
class StartScene {
  public:
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kName = "Start";

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace lk
