#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/LanguageChoice.h"

namespace lk {

// What the lanekeep program was asked to do, parsed from its arguments.
struct CommandLine {
    enum class Action { Run, Version, Help };

    Action action = Action::Run;
    std::optional<std::string> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<Language> language;  // --lang: this run's texts, for the game and any tool
    bool headless = false;  // no window: the built-in first session, its events printed
    // The game's window (no tool): a picture of the frame after `after` seconds of game time,
    // and the window's size in pixels.
    std::optional<std::string> screenshot;
    double after = 0.0;
    int width = 1600;
    int height = 900;
    std::vector<std::string> rest;  // subcommand and its own arguments

    // Parses argv; on a bad argument returns nothing and fills error with a message naming it.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string Usage();
};

}  // namespace lk
