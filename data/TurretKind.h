#pragma once

#include <vector>

#include "data/ModelLook.h"
#include "data/Turret.h"
#include "platform/math/Vector3.h"

namespace lk {

// One entry of turrets.json: the record, its model, where its barrels' muzzles sit (one muzzle
// flash each; none for a turret that hits directly) and how its shots look.
struct TurretKind {
    Turret turret;
    ModelLook look;
    std::vector<Vector3> barrels;
    // The projectile's look; used only when the record names a `bulletFire`.
    ModelLook::Part bullet;
    Color32 impactColor{255, 255, 255, 255};
};

}  // namespace lk
