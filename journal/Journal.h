#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/JournalFrame.h"
#include "journal/JournalHeader.h"

namespace lk {

// A battle journal as read back: one JSON object per line, the header first, then the frames
// that had anything in them (in frame order), and, once the battle ended, a closing line with
// how it ended and the battle's record. A kill can cut the last line short: everything up to
// the last whole line is read and the rest ignored. Anything else that is not a journal (a
// damaged line within, frames out of order, no header) is refused with a message.
struct Journal {
    JournalHeader header;
    std::vector<JournalFrame> frames;
    // The last frame known to have run: the highest frame number seen (-1 before the first).
    int lastFrame = -1;
    // The closing line, when the battle ended: {"end": how, "frames": n, "record": {...}}.
    std::optional<nlohmann::json> closing;
    // Bytes of whole lines: where a resumed battle goes on writing.
    std::uintmax_t wholeBytes = 0;
    bool cut = false;  // a partial last line was dropped

    bool finished() const { return closing.has_value(); }

    static std::optional<Journal> Parse(std::string_view text, std::string& error);
    static std::optional<Journal> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace lk
