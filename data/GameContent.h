#pragma once

#include <vector>

#include "data/Card.h"
#include "data/MonsterKind.h"
#include "data/TurretKind.h"

namespace lk {

// The designer data of monsters.json, turrets.json and cards.json, in file order (the monster
// order is what the level table indexes, the turret order is the shop's).
struct GameContent {
    std::vector<MonsterKind> monsters;
    std::vector<TurretKind> turrets;
    std::vector<Card> cards;
};

}  // namespace lk
