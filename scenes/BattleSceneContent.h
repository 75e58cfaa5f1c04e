#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "battle/BattleContent.h"
#include "data/GameContent.h"
#include "defences/HeroContent.h"
#include "scenes/LookContent.h"
#include "scenes/MenuContent.h"
#include "scenes/TileCatalog.h"

namespace lk {

// Everything the scenes are built from: the map's tiles, the unit records, the battle's own
// values, the hero, the looks of the moving pieces and the menu's values.
struct BattleSceneContent {
    std::filesystem::path folder;  // where the files came from; the text resources live there too
    TileCatalog tiles;
    GameContent units;
    BattleContent battle;
    HeroContent hero;
    LookContent looks;
    MenuContent menu;

    // Reads and checks every file of the folder. On a fault: nothing, and error lists every
    // problem found (each naming its file, entry and field), one per line.
    static std::optional<BattleSceneContent> Load(const std::filesystem::path& folder,
                                                  std::string& error);
};

}  // namespace lk
