#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"
#include "data/GameContent.h"

namespace lk {

// The text tables the game ships, one per language; the player may pick either, so both are
// required.
inline constexpr std::string_view kTextTables[] = {"textZh", "textEn"};

// Every problem of the unit content in `directory`: the three unit files, and the text tables,
// which must hold each id the code reads and the name and keys of every monster and turret kind,
// and the same keys as each other.
std::vector<ContentProblem> ContentCheck(const std::filesystem::path& directory);

// The text tables of `directory` against the ids the code reads and the keys of `units`.
void CheckTextTables(const std::filesystem::path& directory, const GameContent& units,
                     std::vector<ContentProblem>& problems);

// Checks one text table's JSON text against the keys that must be there; returns the keys it
// holds.
std::set<std::string, std::less<>> CheckTextTable(std::string_view file, std::string_view text,
                                                  const std::vector<std::string>& requiredKeys,
                                                  std::vector<ContentProblem>& problems);

// Prints each problem found in `directory`, one a line, or a success line. Returns 1 when there
// is a problem, else 0: the exit status of a content check.
int ReportContentProblems(const std::vector<ContentProblem>& problems,
                          const std::filesystem::path& directory, std::ostream& out);

// Checks the unit records and text tables of the installed content and reports them.
int RunContentCheck(std::ostream& out);

}  // namespace lk
