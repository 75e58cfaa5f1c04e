#pragma once

namespace lk {

// Build indices of the scenes the loader moves between. The start scene (0) only hands over to
// the menu, so nothing loads it by this enumeration.
enum class SceneIndexes : int {
    MAIN_MENU = 1,  // also loaded by its name "Menu"
    GEN_TEST = 2,   // the battle
};

}  // namespace lk
