/*
 * Turns the program's arguments into one CommandLine value and prints the usage text. Parse walks
 * the list once, from left to right, and stops at the first bad argument or at a tool's name,
 * after which everything is left for the tool. Rules about which options go together are tested
 * after the loop, because they must hold whatever order the options came in. The tool names, both
 * recognised and listed, come from the subcommand table.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "app/Subcommand.h"
#include "app/ToolArguments.h"

namespace lk {

namespace {
// Accepts plain decimal digits only. An unsigned from_chars takes no sign, so '-1' fails,
// '4294967296' is out of range, and '12x' stops short of the end and is refused by the ptr test.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

std::string CommandLine::Usage() {
    std::string tools;
    for (const auto& sub : Subcommands()) {
        // Pads names to 16 characters so the summaries line up: a name of 7 letters gets 9 spaces.
        // The subtraction is unsigned and would wrap for longer names, hence the test, which gives
        // those a single space.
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
           "  --headless        no window: a first session (buy and equip a turret, the greedy\n"
           "                    bot plays 1-1, back to the menu), printed as script events\n"
           "  --screenshot FILE the game's window: write a PNG of the frame after --after\n"
           "                    seconds of game time (fixed 1/60 s frames), then quit\n"
           "  --after S         seconds of game time before the screenshot (default 0)\n"
           "  --size WxH        the window's size in pixels (default 1600x900)\n"
           "keys in a battle: Space pause/resume, 1/2/3 game speed, T placement mode, R rope,\n"
           "  H hero mode, Escape the pause menu (the phone's back key)\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine result;
    std::vector<std::string> windowOptions;  // given, to refuse them beside a tool
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i onto it, so the loop's own step then
        // passes over it. The value is not examined here: in '--seed --help' the seed's text is
        // '--help', which ParseSeed refuses.
        auto value = [&](const char* option) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--version") {
            // Parsing goes on after this, so later arguments are still checked, and of --version
            // and --help the last one given wins.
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
            // Stored as an optional, so a seed of 0 that was asked for differs from no seed at
            // all.
            result.seed = seed;
        } else if (arg == "--screenshot") {
            const std::string* file = value("--screenshot");
            if (!file) return std::nullopt;
            if (file->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            result.screenshot = *file;
        } else if (arg == "--after") {
            const std::string* text = value("--after");
            if (!text) return std::nullopt;
            if (!ToolArguments::ParseSeconds(*text, result.after)) {
                error = std::string("--after must be ") + ToolArguments::kSecondsExpected +
                        ", not '" + *text + "'";
                return std::nullopt;
            }
            // Noted by name because the value cannot show that the option was given: '--after 0'
            // leaves the same 0.0 as the default.
            windowOptions.push_back("--after");
        } else if (arg == "--size") {
            const std::string* text = value("--size");
            if (!text) return std::nullopt;
            if (!ToolArguments::ParseSize(*text, result.width, result.height)) {
                error = std::string("--size must be ") + ToolArguments::kSizeExpected + ", not '" +
                        *text + "'";
                return std::nullopt;
            }
            windowOptions.push_back("--size");
        } else if (arg == "--lang") {
            const std::string* text = value("--lang");
            if (!text) return std::nullopt;
            // An empty result means a language that was not recognised. It returns at once, so an
            // unset language at the end means the option was absent.
            result.language = LanguageChoice::Parse(*text);
            if (!result.language) {
                error = "--lang must be zh or en, not '" + *text + "'";
                return std::nullopt;
            }
        } else if (!arg.starts_with("-") && FindSubcommand(arg)) {
            // Everything after a tool's name belongs to the tool.
            result.rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            // Stopping here keeps a tool's options apart from the program's: in '--seed 5 TOOL
            // --seed 7' the seed is 5, and rest holds TOOL, '--seed' and '7'.
            break;
        } else {
            error = (arg.starts_with("-") ? "unknown option '" : "unknown tool '") + arg + "'";
            return std::nullopt;
        }
    }
    // Added after the loop, since the optional already shows whether it was given. It thus stands
    // last, and the message below names --after or --size first when they are present too.
    if (result.screenshot) windowOptions.push_back("--screenshot");
    // A non-empty rest means a tool was named, as its first entry is the tool's name. With '--size
    // 800x600 --headless' the message names --size and --headless.
    if (!windowOptions.empty() && (result.headless || !result.rest.empty())) {
        error = windowOptions.front() + " is for the game's window, not for " +
                (result.headless ? std::string("--headless") : "a tool (it has its own options)");
        return std::nullopt;
    }
    // Comes after the window test, so '--after 5 --headless' is told about the window and not
    // about the absent screenshot.
    if (std::find(windowOptions.begin(), windowOptions.end(), "--after") != windowOptions.end() &&
        !result.screenshot) {
        error = "--after goes with --screenshot";
        return std::nullopt;
    }
    return result;
}

}  // namespace lk
