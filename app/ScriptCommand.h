#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lk {

// lanekeep script [--data-dir DIR] [--seed N] [--lang zh|en] [--window] FILE|-
// Runs the whole program from its start scene, headless or in the game's window, following a
// script (FILE, or standard input for -), and prints what happens as JSON lines: the one way
// tests and tools drive the program. When the script ends the program ends as a player's quit
// does. Exit status: 0 done; 1 a step could not be done (the line is named), the content does
// not load or no window opens; 2 a bad line (nothing ran) or bad arguments.
int RunScriptCommand(const std::vector<std::string>& args);
int RunScriptCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err);

// lanekeep --headless: a new player's first session without a window, played by the script
// kept with the content (kHeadlessScript): follow the tutorial's pointer while buying and
// equipping the first turret, opening the first card and building and upgrading in 1-1, let
// the greedy bot win it, back to the menu, quit; the events are printed. With a data folder it
// plays on that folder's profile and keeps what it won; a folder that played before gets
// kHeadlessReplayScript (the same session with no tutorial).
inline constexpr const char* kHeadlessScript = "headless.script";
inline constexpr const char* kHeadlessReplayScript = "headless-replay.script";
int RunHeadlessSession(const std::optional<std::string>& dataDir,
                       std::optional<std::uint32_t> seed);

}  // namespace lk
