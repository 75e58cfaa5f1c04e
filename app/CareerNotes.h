#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace lk {

// What the career bot remembers between runs beside the profile, which holds no such thing:
// the cards it cleared (won their last level) on a difficulty and the run of defeats on the
// level it is trying. A missing file is a new career; a damaged one is refused, not replaced.
struct CareerNotes {
    static constexpr const char* kFile = "career-bot.json";

    std::set<std::pair<int, int>> cleared;  // (card, difficulty)
    std::string trying;                     // "C-D-M-S" of the furthest level tried
    int defeatsInARow = 0;                  // on `trying`, replays between them not counted
    bool replayNext = false;                // the next battle replays an earlier level

    // False with the reason when the file is there but cannot be read as notes.
    bool Load(const std::filesystem::path& folder, std::string& error);
    bool Save(const std::filesystem::path& folder, std::string& error) const;
};

}  // namespace lk
