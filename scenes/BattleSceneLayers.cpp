// The battle's collision matrix: only the layer pairs whose trigger contacts some rule reads.
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "scenes/BattleSceneParts.h"

namespace lk {

// Every other pair is never tested. The ground tiles and the turrets' models (on layers of their
// own) only take taps; monsters ignore each other; a monster's own sphere looks for nothing but
// the tower, and its detection capsule is what turret ranges and the hero's weapon (both on
// "Ignore Raycast") and the ropes' far ends ("Default") look for. Before this a thousand monsters
// were tested against every ground tile under them twice a step, for events no one read.
void BattleSceneParts::SetLayerMatrix() {
    for (int a = 0; a < LayerMask::kLayerCount; ++a)
        for (int b = a; b < LayerMask::kLayerCount; ++b)
            Physics::IgnoreLayerCollision(a, b, true);
    Physics::IgnoreLayerCollision(LayerMask::kMonster, LayerMask::kTower, false);
    Physics::IgnoreLayerCollision(LayerMask::kMonsterDetection, LayerMask::kIgnoreRaycast, false);
    Physics::IgnoreLayerCollision(LayerMask::kMonsterDetection, LayerMask::kDefault, false);
}

}  // namespace lk
