/*
 * Holds the table that links each tool's name to its summary and entry point, and looks tools up
 * in it by name.
 */
#include "app/Subcommand.h"

#include "app/BattleCommand.h"
#include "app/CampaignCommand.h"
#include "app/CareerCommand.h"
#include "app/ContentCommand.h"
#include "app/MapCommand.h"
#include "app/PlayCommand.h"
#include "app/ProfileCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScriptCommand.h"

namespace lk {

// Built on the first call and kept until the program ends, so references to it and pointers into
// it stay valid. The order of the entries is the order in which they are listed.
const std::vector<Subcommand>& Subcommands() {
    // Each tool adds its line here.
    static const std::vector<Subcommand> all = {
        {"battle", "play one battle headless with a bot and print what happened", RunBattleCommand},
        {"campaign", "play battles in a row headless, each from the last one's results",
         RunCampaignCommand},
        {"career", "play a whole career headless with the career bot, menu and battles",
         RunCareerCommand},
        {"content", "check the content files", RunContentCommand},
        {"map", "build a level's map and print it (--json for the full record)", RunMapCommand},
        {"play", "play a battle in a window (--screenshot FILE for a picture)", RunPlayCommand},
        {"profile", "print the stored profile and the file it came from", RunProfileCommand},
        {"replay", "play a battle journal again, headless or in a window, and print its record",
         RunReplayCommand},
        {"script", "run the program following a script, printing what happens", RunScriptCommand},
    };
    return all;
}

// Compares whole names, case included, so "Map" or "ma" does not find "map". An unknown or empty
// name gives null, which the caller must check before using run.
const Subcommand* FindSubcommand(std::string_view name) {
    for (const auto& sub : Subcommands()) {
        if (sub.name == name) return &sub;
    }
    return nullptr;
}

}  // namespace lk
