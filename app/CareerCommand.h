#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lk {

// lanekeep career [--data-dir DIR] [--seed N] [--battles K] [--until C-D-M-S] [--videos]
//                 [--json] [--lang zh|en]
// A whole career played by the career bot from the data folder's profile: the menu, the shop,
// the equipment and level selection through their controls, each battle by the greedy bot.
// One line (or JSON object) per battle and a summary. Exit status: 0 done; 1 a step could not
// be done (the battles before it are printed); 2 bad arguments.
int RunCareerCommand(const std::vector<std::string>& args);
int RunCareerCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
