#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "battle/BattleContent.h"
#include "data/ContentProblem.h"

namespace lk {

// Reads battle.json and checks every field; each problem names the file, the entry and the
// field. The values are only to be used when no problem was added.
class BattleContentLoader {
  public:
    static constexpr std::string_view kFile = "battle.json";
    static constexpr std::size_t kCardCount = 3;
    static constexpr int kMaxRopePoints = 500;

    static BattleContent Load(std::string_view text, std::vector<ContentProblem>& problems);
    // The file from `directory`; a missing or unreadable file is a problem too.
    static BattleContent LoadFile(const std::filesystem::path& directory,
                                  std::vector<ContentProblem>& problems);
};

}  // namespace lk
