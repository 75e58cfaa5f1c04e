/*
 * Checks a content folder by loading it and reporting what the load complains of.
 * RunContentCommand reads the arguments, sets the content folder if one is given, and passes the
 * current one to ReportContent. That function prints the problems CheckAllContent collects, and
 * its result becomes the exit status.
 */
#include "app/ContentCommand.h"

#include <iostream>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/ToolArguments.h"
#include "app/ToolUsage.h"
#include "data/ContentCheck.h"
#include "platform/storage/Resources.h"
#include "scenes/BattleSceneContent.h"

namespace lk {

namespace {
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
    // Stands ahead of the --check test, so that a request for help alone is not refused as having
    // nothing to do.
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
            // A null text means the value is missing, and the refusal below then ends the command
            // before contentDir is used.
            taken = text != nullptr;
            if (text) contentDir = *text;
        } else {
            taken = in.Shared();
        }
        if (!taken) return usage.Refuse(error, err);
    }
    if (!check) return usage.Refuse("nothing to do", err);
    // Set only once all arguments are accepted, so a refused command line leaves the content
    // folder unchanged.
    if (contentDir) Resources::SetContentDir(*contentDir);
    return ReportContent(Resources::ContentDir(), out);
}

std::vector<ContentProblem> CheckAllContent(const std::filesystem::path& directory) {
    // The game's own load: what it refuses, the check refuses, with the same lines.
    std::vector<ContentProblem> problems;
    // The loaded content itself is dropped, as only the problems list matters here.
    BattleSceneContent::Load(directory, problems);
    return problems;
}

int ReportContent(const std::filesystem::path& directory, std::ostream& out) {
    return ReportContentProblems(CheckAllContent(directory), directory, out);
}

}  // namespace lk
