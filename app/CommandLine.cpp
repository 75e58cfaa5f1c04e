#include "app/CommandLine.h"

#include <charconv>

#include "app/Subcommand.h"

namespace lk {

namespace {
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

std::string CommandLine::Usage() {
    std::string tools;
    for (const auto& sub : Subcommands()) {
        tools += "  " + std::string(sub.name) +
                 std::string(sub.name.size() < 16 ? 16 - sub.name.size() : 1, ' ') +
                 std::string(sub.summary) + "\n";
    }
    return "usage: lanekeep [options]\n"
           "       lanekeep TOOL [tool options]   (lanekeep TOOL --help)\n" +
           (tools.empty() ? std::string() : "tools:\n" + tools) +
           "options:\n"
           "  --version         print the version and exit\n"
           "  --help            print this help and exit\n"
           "  --data-dir DIR    keep stored settings and the profile in DIR\n"
           "  --seed N          seed the shared random generator (0 to 4294967295)\n"
           "  --lang zh|en      texts in Chinese or English for this run and its tool, not\n"
           "                    stored (default: the language picked in the game's settings,\n"
           "                    else the locale's)\n"
           "  --headless        no window: the greedy bot plays the first battle, the result is\n"
           "                    printed\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--version") {
            result.action = Action::Version;
        } else if (arg == "--help" || arg == "-h") {
            result.action = Action::Help;
        } else if (arg == "--headless") {
            result.headless = true;
        } else if (arg == "--data-dir") {
            const std::string* dir = value("--data-dir");
            if (!dir) return std::nullopt;
            if (dir->empty()) {
                error = "--data-dir needs a folder name";
                return std::nullopt;
            }
            result.dataDir = *dir;
        } else if (arg == "--seed") {
            const std::string* text = value("--seed");
            if (!text) return std::nullopt;
            std::uint32_t seed = 0;
            if (!ParseSeed(*text, seed)) {
                error = "--seed must be a whole number from 0 to 4294967295, not '" + *text + "'";
                return std::nullopt;
            }
            result.seed = seed;
        } else if (arg == "--lang") {
            const std::string* text = value("--lang");
            if (!text) return std::nullopt;
            result.language = LanguageChoice::Parse(*text);
            if (!result.language) {
                error = "--lang must be zh or en, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (!arg.starts_with("-") && FindSubcommand(arg)) {
            // Everything after a tool's name belongs to the tool.
            result.rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            return result;
        } else {
            error = (arg.starts_with("-") ? "unknown option '" : "unknown tool '") + arg + "'";
            return std::nullopt;
        }
    }
    return result;
}

}  // namespace lk
