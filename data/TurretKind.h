#pragma once

#include <memory>
#include <vector>

#include "data/ModelLook.h"
#include "data/Turret.h"
#include "platform/math/Vector3.h"

namespace lk {

// One entry of turrets.json: the record, its model, where its barrels' muzzles sit (one muzzle
// flash each; none for a turret that hits directly) and how its shots look.
// The record is the run's one data asset of this kind: the menu's lists point at it, the shop's
// permanent upgrades change it, and the next battle reads it. Copies of a kind share it.
struct TurretKind {
    std::shared_ptr<Turret> turret = std::make_shared<Turret>();
    ModelLook look;
    std::vector<Vector3> barrels;
    // The projectile's look; used only when the record names a `bulletFire`.
    ModelLook::Part bullet;
    Color32 impactColor{255, 255, 255, 255};
};

}  // namespace lk
