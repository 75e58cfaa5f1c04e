#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lk {

// lanekeep map: builds the battle scene's map for a card, difficulty, level and seed, runs the
// generator frame by frame until the battle manager would wake, and prints the map (a picture,
// or one JSON object with --json). --stats reports resets and frames over many seeds.
int RunMapCommand(const std::vector<std::string>& args);
int RunMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
