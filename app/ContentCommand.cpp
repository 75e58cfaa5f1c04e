#include "app/ContentCommand.h"

#include <iostream>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/ToolArguments.h"
#include "app/ToolUsage.h"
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
    "usage: lanekeep content --check [--content-dir DIR] [--lang zh|en]\n"
    "  loads every content file and reports each problem with file, entry and field;\n"
    "  exit status 1 when there is one, 0 otherwise\n"
    "  --content-dir DIR  the content to check (default: the installed content)\n"
    "  --lang zh|en       taken as by every tool; both text tables are checked either way\n";
}  // namespace

int RunContentCommand(const std::vector<std::string>& args) {
    return RunContentCommand(args, std::cout, std::cerr);
}

int RunContentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ToolUsage usage("content", kUsage);
    if (usage.AnswerHelp(args, out)) return 0;
    std::string error;
    bool check = false;
    std::optional<std::string> contentDir;
    ToolArguments in(args, error);
    while (in.More()) {
        const std::string& arg = in.Next();
        bool taken = true;
        if (arg == "--check") {
            check = true;
        } else if (arg == "--content-dir") {
            const std::string* text = in.Value();
            taken = text != nullptr;
            if (text) contentDir = *text;
        } else {
            taken = in.Shared();
        }
        if (!taken) return usage.Refuse(error, err);
    }
    if (!check) return usage.Refuse("nothing to do", err);
    if (contentDir) Resources::SetContentDir(*contentDir);
    return ReportContent(Resources::ContentDir(), out);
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
