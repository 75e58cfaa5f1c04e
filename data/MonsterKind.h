#pragma once

#include <memory>

#include "data/ModelLook.h"
#include "data/Monster.h"

namespace lk {

// One entry of monsters.json: the record the battle reads and the look the scene builds from.
// The record is the run's one data asset of this kind, shared by every list that names it
// (the monsters seen, the monster book).
struct MonsterKind {
    std::shared_ptr<Monster> monster = std::make_shared<Monster>();
    ModelLook look;
    // The kind closes special waves (as the special monster the level table names).
    bool specialWave = false;
};

}  // namespace lk
