/*
 * Reads a journal in one pass over its lines, going from the header to the frames to the closing
 * line. Load takes in the whole file and leaves the judging to Parse, adding the file name to any
 * message. An unfinished last line is set aside, while a fault in a whole line ends the reading
 * with no journal at all.
 */
#include "journal/Journal.h"

#include <fstream>
#include <iterator>

namespace lk {

std::optional<Journal> Journal::Parse(std::string_view text, std::string& error) {
    Journal journal;
    std::size_t at = 0;
    int lineNumber = 0;
    bool headerRead = false;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            journal.cut = true;  // the writer was stopped inside this line
            break;
        }
        ++lineNumber;
        const std::string_view line = text.substr(at, end - at);
        // The message is built in full before it is assigned, so `error` itself may be passed as
        // `why`.
        const auto refuse = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        // An empty line is not JSON either and is refused.
        if (value.is_discarded()) return refuse("not a JSON object");
        if (journal.closing) return refuse("a line after the closing line");
        if (!headerRead) {
            auto header = JournalHeader::FromJson(value, error);
            if (!header) return refuse(error);
            journal.header = std::move(*header);
            headerRead = true;
        } else if (value.is_object() && value.contains("end")) {
            journal.closing = std::move(value);
        } else {
            auto frame = JournalFrame::FromJson(value, journal.header.frameTime, error);
            if (!frame) return refuse(error);
            // Gaps are fine but repeats are not: 3 then 7 passes, a second 7 is refused. Starting
            // from -1 lets frame 0 come first.
            if (frame->frame <= journal.lastFrame) return refuse("frames out of order");
            journal.lastFrame = frame->frame;
            journal.frames.push_back(std::move(*frame));
        }
        at = end + 1;
        // A first line of 40 bytes has its newline at 40 and gives 41 here; a cut tail adds
        // nothing.
        journal.wholeBytes = at;
    }
    if (!headerRead) {
        error = text.empty() ? "the journal is empty" : "the journal has no whole header line";
        return std::nullopt;
    }
    if (journal.closing) {
        // Frames count from 0, so "frames": 600 makes 599 the last, even if the last frame line
        // was 420. If the key is missing, [] adds a null and lastFrame stays.
        const auto& frames = (*journal.closing)["frames"];
        if (frames.is_number_integer()) journal.lastFrame = frames.get<int>() - 1;
    }
    return journal;
}

std::optional<Journal> Journal::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode keeps wholeBytes equal to the offset in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read '" + file.string() + "'";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto journal = Parse(text, error);
    if (!journal) error = "'" + file.string() + "' " + error;
    return journal;
}

}  // namespace lk
