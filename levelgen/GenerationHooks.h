#pragma once

#include <functional>

#include "platform/math/Color.h"

namespace lk {

class GameObject;

// The services the map generator calls but does not own, set by the battle scene. Any of them
// may be empty (tools and tests): the generator then skips that call.
struct GenerationHooks {
    // SFX.PlaySingleSoundClip(index)
    std::function<void(int soundIndex)> playSound;
    // Activates and plays the turret-setup dust of the manager's TurretSpawn.
    std::function<void(GameObject& manager)> playTurretSetupDust;
    // The main camera's background colour.
    std::function<void(Color)> setCameraBackground;
};

}  // namespace lk
