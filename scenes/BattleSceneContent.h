#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleContent.h"
#include "data/ContentProblem.h"
#include "data/GameContent.h"
#include "defences/HeroContent.h"
#include "publisher/PublisherContent.h"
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
    PublisherContent publisher;

    // Reads and checks every file of the folder, text tables included: what `lanekeep content
    // --check` refuses is refused here with the same problems. On a fault: nothing, and every
    // problem found (each naming its file, entry and field).
    static std::optional<BattleSceneContent> Load(const std::filesystem::path& folder,
                                                  std::vector<ContentProblem>& problems);
    // The same with the problems as lines, as the check prints them.
    static std::optional<BattleSceneContent> Load(const std::filesystem::path& folder,
                                                  std::string& error);
};

}  // namespace lk
