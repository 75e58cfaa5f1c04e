#pragma once

#include <optional>

#include "data/PlayerData.h"

namespace lk {

class MainMenu;

// The snapshot of the profile the save file holds, filled member by member from the menu: the
// wallet, the static lists, each turret's upgrade state (in shop order) and each card (in screen
// order). Nothing when the menu lacks its wallet, its level selection or one of its assets
// ("Error occured while saving PlayerData" is logged): a partial record written over a whole
// one would cost the player what it left out.
std::optional<PlayerData> PlayerDataFromMenu(const MainMenu& menu);

}  // namespace lk
