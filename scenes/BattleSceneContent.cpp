#include "scenes/BattleSceneContent.h"

#include <vector>

#include "battle/BattleContentLoader.h"
#include "data/ContentLoader.h"

namespace lk {

std::optional<BattleSceneContent> BattleSceneContent::Load(const std::filesystem::path& folder,
                                                           std::string& error) {
    BattleSceneContent content;
    content.folder = folder;
    std::string tileError;
    auto tiles = TileCatalog::Load(folder / "tiles.json", tileError);
    std::vector<ContentProblem> problems;
    content.units = ContentLoader::LoadAll(folder, problems);
    content.battle = BattleContentLoader::LoadFile(folder, problems);
    content.hero = HeroContent::LoadFile(folder, problems);
    content.looks = LookContent::LoadFile(folder, problems);
    content.menu = MenuContent::LoadFile(folder, problems);
    error.clear();
    if (!tiles) error = tileError + "\n";
    for (const ContentProblem& problem : problems)
        error += problem.ToString() + "\n";
    if (!error.empty()) return std::nullopt;
    content.tiles = std::move(*tiles);
    return content;
}

}  // namespace lk
