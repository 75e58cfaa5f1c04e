#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptCommand.h"
#include "app/Subcommand.h"
#include "app/WindowProgram.h"
#include "platform/math/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LanguageChoice.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto commandLine = lk::CommandLine::Parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "lanekeep: %s\n%s", error.c_str(), lk::CommandLine::Usage().c_str());
        return 2;
    }
    switch (commandLine->action) {
        case lk::CommandLine::Action::Version:
            std::printf("lanekeep %s\n", LANEKEEP_VERSION);
            return 0;
        case lk::CommandLine::Action::Help:
            std::printf("%s", lk::CommandLine::Usage().c_str());
            return 0;
        case lk::CommandLine::Action::Run:
            break;
    }
    if (commandLine->seed) lk::Random::InitState(*commandLine->seed);
    // A tool's own --lang outranks this one for its run.
    const lk::LanguageChoice::Given language(commandLine->language);
    if (!commandLine->rest.empty()) {
        const lk::Subcommand* tool = lk::FindSubcommand(commandLine->rest.front());
        return tool->run({commandLine->rest.begin() + 1, commandLine->rest.end()});
    }
    // No window: the built-in first session, on --data-dir's profile when one is given.
    if (commandLine->headless)
        return lk::RunHeadlessSession(commandLine->dataDir, commandLine->seed);
    // The game keeps its stored settings in the data folder; one that cannot be made is a
    // bad argument, not something to play on without saving.
    std::string folderError;
    const auto dataDir = lk::DataFolder::Resolve(
        commandLine->dataDir ? std::optional<std::string_view>(*commandLine->dataDir)
                             : std::nullopt,
        folderError);
    if (!dataDir) {
        std::fprintf(stderr, "lanekeep: %s\n", folderError.c_str());
        return 2;
    }
    lk::PlayerPrefs::Open(*dataDir);
    return lk::RunWindowProgram(*commandLine, *dataDir);
}
