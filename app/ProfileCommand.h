#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lk {

// lanekeep profile [--data-dir DIR] [--json]: prints the profile stored in the data folder
// (player.save, else its backup) with content names for its indices, and which file it came
// from. It only reads: a damaged file is reported, not moved. Exit status 0 when a profile was
// printed, 1 when there is none or it cannot be read (the reason on err), 2 on bad arguments.
int RunProfileCommand(const std::vector<std::string>& args);
int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
