#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lk {

// A tool of the lanekeep program ("map", "battle", "content" …): its name, a one-line summary
// and its entry point, which gets the arguments after the name and returns the exit status
// (2 for bad arguments, with a usage message naming them).
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(const std::vector<std::string>& args);
};

// Every tool, in the order --help lists them.
const std::vector<Subcommand>& Subcommands();
const Subcommand* FindSubcommand(std::string_view name);

}  // namespace lk
