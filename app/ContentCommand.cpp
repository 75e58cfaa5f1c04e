#include "app/ContentCommand.h"

#include <cstdio>
#include <iostream>
#include <ostream>
#include <string_view>

#include "battle/BattleContentLoader.h"
#include "data/ContentCheck.h"
#include "defences/HeroContent.h"
#include "platform/storage/Resources.h"
#include "scenes/LookContent.h"
#include "scenes/MenuContent.h"
#include "scenes/TileCatalog.h"

namespace lk {

namespace {
constexpr std::string_view kTilesFile = "tiles.json";

// The tile catalogue stops at its first fault and names it in one line that starts with the
// file; the line becomes a problem of that file.
void CheckTiles(const std::filesystem::path& directory, std::vector<ContentProblem>& problems) {
    const std::filesystem::path file = directory / kTilesFile;
    std::string error;
    if (TileCatalog::Load(file, error)) return;
    for (const std::string& prefix : {file.string() + ": ", std::string(kTilesFile) + ": "}) {
        if (error.starts_with(prefix)) {
            error.erase(0, prefix.size());
            break;
        }
    }
    problems.push_back({std::string(kTilesFile), {}, {}, error});
}

constexpr const char* kUsage =
    "usage: lanekeep content --check [--content-dir DIR]\n"
    "  loads every content file and reports each problem with file, entry and field;\n"
    "  exit status 1 when there is one, 0 otherwise\n";
}  // namespace

int RunContentCommand(const std::vector<std::string>& args) {
    bool check = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--content-dir" && i + 1 < args.size()) {
            Resources::SetContentDir(args[++i]);
        } else if (args[i] == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "lanekeep content: unknown argument '%s'\n%s", args[i].c_str(),
                         kUsage);
            return 2;
        }
    }
    if (!check) {
        std::fprintf(stderr, "lanekeep content: nothing to do\n%s", kUsage);
        return 2;
    }
    return ReportContent(Resources::ContentDir(), std::cout);
}

std::vector<ContentProblem> CheckAllContent(const std::filesystem::path& directory) {
    std::vector<ContentProblem> problems = ContentCheck(directory);
    CheckTiles(directory, problems);
    BattleContentLoader::LoadFile(directory, problems);
    HeroContent::LoadFile(directory, problems);
    LookContent::LoadFile(directory, problems);
    const MenuContent menu = MenuContent::LoadFile(directory, problems);
    MenuContent::CheckTextIds(menu, directory, problems);
    return problems;
}

int ReportContent(const std::filesystem::path& directory, std::ostream& out) {
    return ReportContentProblems(CheckAllContent(directory), directory, out);
}

}  // namespace lk
