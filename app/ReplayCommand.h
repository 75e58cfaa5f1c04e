#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lk {

// lanekeep replay FILE: plays a battle journal again, headless as fast as the machine allows or
// in a window, and prints the battle record (the keys of `battle --json`); --verify compares it
// with the journal's closing record. Exit status 1 for a journal that cannot be replayed (not a
// journal, other content), one that ends before its battle did, or a record that differs.
int RunReplayCommand(const std::vector<std::string>& args);
int RunReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
