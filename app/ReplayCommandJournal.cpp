/*
 * Loads a journal for replay only when its content hash equals that of the runner's content
 * folder, and lists the keys on which two battle records disagree.
 */
#include "app/ReplayCommandJournal.h"

#include "app/BattleRunner.h"
#include "journal/ContentHash.h"

namespace lk::journaltool {

std::shared_ptr<const Journal> Load(const std::filesystem::path& file, const BattleRunner& runner,
                                    std::string& error) {
    auto journal = Journal::Load(file, error);
    if (!journal) return nullptr;
    const std::string hash = ContentHash::Of(runner.content().folder, error);
    // An empty hash means the folder could not be hashed; comparing it would wrongly blame the
    // journal.
    if (hash.empty()) return nullptr;
    if (journal->header.contentHash != hash) {
        error = "'" + file.string() + "' was played with other content (content " +
                journal->header.contentHash + ", here " + hash + "); it cannot be replayed here";
        return nullptr;
    }
    return std::make_shared<const Journal>(std::move(*journal));
}

// The second pass adds just the keys that kept has alone, so none is listed twice: {a:1, b:2}
// against {a:1, b:3, c:4} gives b and c.
std::vector<std::string> Differences(const nlohmann::json& played, const nlohmann::json& kept) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : played.items()) {
        if (key == "wallSeconds") continue;
        if (!kept.contains(key) || kept[key] != value) keys.push_back(key);
    }
    for (const auto& [key, value] : kept.items()) {
        if (key != "wallSeconds" && !played.contains(key)) keys.push_back(key);
    }
    return keys;
}

}  // namespace lk::journaltool
