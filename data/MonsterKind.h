#pragma once

#include "data/ModelLook.h"
#include "data/Monster.h"

namespace lk {

// One entry of monsters.json: the record the battle reads and the look the scene builds from.
struct MonsterKind {
    Monster monster;
    ModelLook look;
    // The kind closes special waves (as the special monster the level table names).
    bool specialWave = false;
};

}  // namespace lk
