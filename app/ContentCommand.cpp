#include "app/ContentCommand.h"

#include <cstdio>
#include <iostream>

#include "data/ContentCheck.h"
#include "platform/storage/Resources.h"

namespace lk {

namespace {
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
    return RunContentCheck(std::cout);
}

}  // namespace lk
