/*
 * Keeps the career bot's notes as JSON in a given folder. Load starts afresh when the file does
 * not open, and otherwise takes over its content only once the whole of it has been read. Save
 * builds the same four entries and hands the bytes to SafeFile.
 */
#include "app/CareerNotes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/storage/SafeFile.h"

namespace lk {

bool CareerNotes::Load(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFile;
    std::ifstream in(file);
    if (!in) {
        *this = CareerNotes{};
        return true;
    }
    try {
        // Both malformed JSON and a missing or mistyped entry throw here or below, and the one
        // handler turns either into the message.
        const nlohmann::json notes = nlohmann::json::parse(in);
        CareerNotes read;
        for (const auto& pair : notes.at("cleared"))
            read.cleared.insert({pair.at(0).get<int>(), pair.at(1).get<int>()});
        // Reading goes into a separate object, so an exception at a late entry leaves the caller's
        // notes as they were.
        read.trying = notes.at("trying").get<std::string>();
        read.defeatsInARow = notes.at("defeatsInARow").get<int>();
        read.replayNext = notes.at("replayNext").get<bool>();
        *this = read;
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = "the career notes '" + file.string() + "' cannot be read (" + e.what() +
                "); move the file away to start the notes afresh";
        return false;
    }
}

bool CareerNotes::Save(const std::filesystem::path& folder, std::string& error) const {
    nlohmann::json notes;
    notes["cleared"] = nlohmann::json::array();
    for (const auto& [card, difficulty] : cleared)
        notes["cleared"].push_back({card, difficulty});
    notes["trying"] = trying;
    notes["defeatsInARow"] = defeatsInARow;
    notes["replayNext"] = replayNext;
    const std::string text = notes.dump(2) + "\n";
    // The span only points into text, which therefore has to live until Replace returns.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    std::string reason;
    const std::filesystem::path file = folder / kFile;
    if (SafeFile::Replace(file, file.string() + ".bak", bytes, reason)) return true;
    error = "the career notes cannot be written to '" + (folder / kFile).string() + "': " + reason;
    return false;
}

}  // namespace lk
