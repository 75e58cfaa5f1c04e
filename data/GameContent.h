#pragma once

#include <memory>
#include <vector>

#include "data/Card.h"
#include "data/MonsterKind.h"
#include "data/TurretKind.h"

namespace lk {

// The designer data of monsters.json, turrets.json and cards.json, in file order (the monster
// order is what the level table indexes, the turret order is the shop's). The orders are also
// the index bases of the save file, so new kinds are appended, never inserted or reordered.
// Records are loaded once and shared for the whole run: a copy of the content shares them.
struct GameContent {
    std::vector<MonsterKind> monsters;
    std::vector<TurretKind> turrets;
    std::vector<std::shared_ptr<Card>> cards;
};

}  // namespace lk
