#include "meta/MainMenu.h"

#include <algorithm>

namespace lk {

bool MainMenu::HasSeen(const Monster& monster) {
    return std::any_of(seenMonsters.begin(), seenMonsters.end(),
                       [&](const std::shared_ptr<Monster>& seen) { return seen->name == monster.name; });
}

void MainMenu::ResetStatics() {
    seenMonsters.clear();
    gunPartsOwned.clear();
    equippedTurrets.clear();
    SELECTED_GUN_INDEX = kNoGun;
}

}  // namespace lk
