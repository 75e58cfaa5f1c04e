#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lk {

// lanekeep battle: plays one battle of a card, difficulty and level headless with a bot at the
// controls, through the results until their buttons show, and prints what happened (a summary, or
// one JSON object with --json). Bad arguments: a usage message naming them and exit status 2;
// content that does not load: its problems and exit status 1; a battle that does not end within the
// frame limit: an error and exit status 1.
int RunBattleCommand(const std::vector<std::string>& args);
int RunBattleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
