// A battle journal as a kill, a full disk or a hand may leave it: any text is either refused
// with a reason, or it reads into frames in order, every frame of it written again reads back
// the same, and the header written again reads back to itself. The seeds are journals the
// battle tool wrote (a bot's battle, cut ones).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "journal/Journal.h"

namespace {

using namespace lk;

bool SameFrame(const JournalFrame& a, const JournalFrame& b) {
    if (a.frame != b.frame || a.deltaTime != b.deltaTime || a.timeScale != b.timeScale ||
        a.presses != b.presses || a.keys != b.keys || a.mouse != b.mouse || a.screen != b.screen ||
        a.contacts.size() != b.contacts.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.contacts.size(); ++i) {
        const auto& x = a.contacts[i];
        const auto& y = b.contacts[i];
        if (x.fingerId != y.fingerId || !(x.position == y.position) || x.lifted != y.lifted ||
            x.canceled != y.canceled)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto journal = Journal::Parse(text, error);
    if (!journal) {
        if (error.empty()) std::abort();  // refused without a reason
        return 0;
    }
    if (journal->wholeBytes > size) std::abort();
    const float frameTime = journal->header.frameTime;
    int last = -1;
    for (const JournalFrame& frame : journal->frames) {
        if (frame.frame <= last) std::abort();  // the playback relies on the order
        last = frame.frame;
        const auto again = JournalFrame::FromJson(
            nlohmann::json::parse(frame.ToJson(frameTime).dump()), frameTime, error);
        if (!again || !SameFrame(*again, frame)) std::abort();
    }
    if (!journal->closing && journal->lastFrame != last) std::abort();
    const auto header = JournalHeader::FromJson(journal->header.ToJson(), error);
    if (!header || header->ToJson() != journal->header.ToJson()) std::abort();
    return 0;
}
