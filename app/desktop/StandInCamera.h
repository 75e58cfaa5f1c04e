#pragma once

#include <optional>

#include "app/desktop/WorldDrawList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace lk {

// A camera of the front end's own for scenes that have none yet: it looks down on the world
// from the -x, +z side (where the battle camera lives) and frames the ground the solid shapes
// cover. It steps aside for good as soon as the scene brings a camera of its own.
class StandInCamera {
  public:
    static constexpr const char* kName = "Stand-in Camera";
    static constexpr float kPitch = 50.0f;
    static constexpr float kYaw = 135.0f;

    // Before each frame. footprint: what the last frame drew (none before the first).
    void Update(const std::optional<WorldDrawList::Footprint>& footprint);
    bool active() const { return static_cast<bool>(camera_); }

  private:
    Ref<GameObject> camera_;
};

}  // namespace lk
