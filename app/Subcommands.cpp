#include "app/Subcommand.h"

#include "app/ContentCommand.h"

namespace lk {

const std::vector<Subcommand>& Subcommands() {
    // Each tool adds its line here.
    static const std::vector<Subcommand> all = {
        {"content", "check the content files", RunContentCommand},
    };
    return all;
}

const Subcommand* FindSubcommand(std::string_view name) {
    for (const auto& sub : Subcommands()) {
        if (sub.name == name) return &sub;
    }
    return nullptr;
}

}  // namespace lk
