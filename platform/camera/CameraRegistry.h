#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace lk {

class Camera;

// The running engine's enabled cameras, which they keep up to date themselves as they are
// enabled and disabled. Finding the main camera then looks at these few instead of every object
// of the loaded scenes (which every spawned monster did, for its health bar). A retagged camera
// needs no notice: the tags are read afresh on each look.
class CameraRegistry : public EngineSystem {
  public:
    void Add(Camera& camera);
    void Remove(const Camera& camera);
    // The enabled camera tagged "MainCamera", else the first enabled camera; null without one.
    Camera* Main() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }

  private:
    // In the order the object search gives them: by object, then by component, creation order.
    std::vector<Camera*> cameras_;
};

}  // namespace lk
