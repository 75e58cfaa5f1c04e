#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "data/ContentProblem.h"

namespace lk {

// Every problem of every content file in `directory`, each file read by its own checked loader:
// the unit files and text tables, tiles.json, battle.json, hero.json and looks.json.
std::vector<ContentProblem> CheckAllContent(const std::filesystem::path& directory);

// Prints each problem of the content in `directory`, one a line, or a success line. 1 when
// there is a problem, else 0.
int ReportContent(const std::filesystem::path& directory, std::ostream& out);

// lanekeep content --check [--content-dir DIR] [--lang zh|en]: the report on out, bad arguments
// on err with exit status 2.
int RunContentCommand(const std::vector<std::string>& args);
int RunContentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lk
