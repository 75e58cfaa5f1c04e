#pragma once

#include <iosfwd>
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

}  // namespace lk
