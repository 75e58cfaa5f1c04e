#pragma once

#include <string>
#include <vector>

namespace lk {

class GameObject;

// A set of game objects loaded together. Besides the scenes loaded by index there are two
// that the engine keeps for the whole run: the persistent scene (objects that survive loads)
// and the template library (inactive originals that Instantiate copies; it never runs).
class Scene {
  public:
    enum class Kind { Loaded, Persistent, Templates };

    Scene(Kind kind, int buildIndex, std::string name) noexcept;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Kind kind() const { return kind_; }
    // Objects of a scene get their lifecycle calls only while it runs; a scene being built
    // does not run yet, so the builder sets every field before Awake.
    bool running() const { return running_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class Engine;
    Kind kind_;
    int buildIndex_;
    std::string name_;
    bool running_ = false;
};

}  // namespace lk
