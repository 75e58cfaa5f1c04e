#pragma once

#include "scenes/BattleSceneContent.h"

namespace lk::bench {

// The content folder's battle content, loaded once for every benchmark of the program; a
// content that does not load ends the program with the loader's message (no figure would mean
// anything).
const BattleSceneContent& Content();

}  // namespace lk::bench
