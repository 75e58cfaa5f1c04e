#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "journal/Journal.h"

namespace lk {

class BattleRunner;

// What the replay and battle tools share about a journal given on the command line.
namespace journaltool {

// The journal at `file`, read and checked against the runner's content (its hash); nothing,
// and error says why, for a file that is not a journal or comes from other content.
std::shared_ptr<const Journal> Load(const std::filesystem::path& file, const BattleRunner& runner,
                                    std::string& error);
// The keys of two battle records that differ, wall time aside (it is the machine's, not the
// battle's).
std::vector<std::string> Differences(const nlohmann::json& played, const nlohmann::json& kept);

}  // namespace journaltool
}  // namespace lk
