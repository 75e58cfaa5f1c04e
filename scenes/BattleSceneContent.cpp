/*
 * Loads the content of one folder and hands it over whole or not at all. The loaders append their
 * faults to a shared list, and the run carries on after a fault so that one pass can report
 * problems from several files. Success means that the list has not grown and that the tiles are
 * there.
 */
#include "scenes/BattleSceneContent.h"

#include "battle/BattleContentLoader.h"
#include "data/ContentCheck.h"
#include "data/ContentLoader.h"

namespace lk {

namespace {
constexpr std::string_view kTilesFile = "tiles.json";

// The tile catalogue stops at its first fault and names it in one line that starts with the
// file; the line becomes a problem of that file.
std::optional<TileCatalog> LoadTiles(const std::filesystem::path& folder,
                                     std::vector<ContentProblem>& problems) {
    const std::filesystem::path file = folder / kTilesFile;
    std::string error;
    auto tiles = TileCatalog::Load(file, error);
    if (tiles) return tiles;
    // The problem record already names the file, so the prefix is cut: "tiles.json: bad size"
    // becomes "bad size". The full path is tried first, then the bare name; a message with neither
    // stays whole.
    for (const std::string& prefix : {file.string() + ": ", std::string(kTilesFile) + ": "}) {
        if (error.starts_with(prefix)) {
            error.erase(0, prefix.size());
            break;
        }
    }
    problems.push_back({std::string(kTilesFile), {}, {}, error});
    return std::nullopt;
}
}  // namespace

std::optional<BattleSceneContent> BattleSceneContent::Load(const std::filesystem::path& folder,
                                                           std::vector<ContentProblem>& problems) {
    // The caller's list may already hold problems from elsewhere; only growth beyond this count
    // fails the load.
    const std::size_t before = problems.size();
    BattleSceneContent content;
    content.folder = folder;
    content.units = ContentLoader::LoadAll(folder, problems);
    CheckTextTables(folder, content.units, problems);
    auto tiles = LoadTiles(folder, problems);
    content.battle = BattleContentLoader::LoadFile(folder, problems);
    content.hero = HeroContent::LoadFile(folder, problems);
    content.looks = LookContent::LoadFile(folder, problems);
    content.menu = MenuContent::LoadFile(folder, problems);
    MenuContent::CheckTextIds(content.menu, folder, problems);
    content.publisher = PublisherContent::LoadFile(folder, problems);
    if (problems.size() != before || !tiles) return std::nullopt;
    content.tiles = std::move(*tiles);
    return content;
}

std::optional<BattleSceneContent> BattleSceneContent::Load(const std::filesystem::path& folder,
                                                           std::string& error) {
    std::vector<ContentProblem> problems;
    auto content = Load(folder, problems);
    // Clears old text, so a load without problems leaves the string empty.
    error.clear();
    for (const ContentProblem& problem : problems)
        error += problem.ToString() + "\n";
    return content;
}

}  // namespace lk
