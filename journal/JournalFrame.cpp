/*
 * Turns one frame of a battle into a small JSON object and back. ToJson leaves out whatever is at
 * its default, and FromJson starts from the same defaults, so both have to be given the same
 * frameTime or the omitted time steps change. The helpers check the shape and range of a value
 * before the frame takes it, and the first failure ends the reading with a message and no frame.
 */
#include "journal/JournalFrame.h"

#include <cmath>
#include <system_error>

#include "platform/math/DecimalText.h"

namespace lk {

namespace {

// A float as the shortest number that reads back as it: the double of its shortest decimal
// text when that double comes back to the same float (nearly always), else its own double.
// Window frames carry a time step each, so this halves a window journal.
double Compact(float value) {
    // 0.1f widened to a double prints as 0.10000000149011612; through its shortest text it becomes
    // the double 0.1 and prints as 0.1, which still casts back to the same float.
    const std::string text = DecimalText::Shortest(value);
    double shortest = 0.0;
    const auto read = DecimalText::Parse(text.data(), text.data() + text.size(), shortest);
    if (read.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    return static_cast<double>(value);
}

// Contacts are [finger, x, y, state]: 0 down, 1 lifted, 2 canceled.
nlohmann::json ContactJson(const InputFrame::Contact& c) {
    // Canceled wins over lifted: a contact with both flags is written as 2 and reads back as
    // canceled only.
    const int state = c.canceled ? 2 : c.lifted ? 1 : 0;
    return nlohmann::json::array({c.fingerId, Compact(c.position.x), Compact(c.position.y), state});
}

// A number that fits a float: one beyond it would be written back as null.
bool ReadFloat(const nlohmann::json& value, float& out) {
    // Whole numbers pass too, so a 5 reads as 5.0f. On false, out may already be overwritten;
    // callers drop the whole frame then.
    if (!value.is_number()) return false;
    out = value.get<float>();
    return std::isfinite(out);
}

bool ReadContact(const nlohmann::json& value, InputFrame::Contact& c) {
    // The size is checked before any element is touched, since indexing a const JSON array past
    // its end is undefined.
    if (!value.is_array() || value.size() != 4 || !value[0].is_number_integer() ||
        !value[3].is_number_integer()) {
        return false;
    }
    const int state = value[3].get<int>();
    if (state < 0 || state > 2) return false;
    c.fingerId = value[0].get<int>();
    c.lifted = state == 1;
    c.canceled = state == 2;
    return ReadFloat(value[1], c.position.x) && ReadFloat(value[2], c.position.y);
}

// The mouse is [x, y, buttons], the buttons held as bits: 1 left, 2 right, 4 middle.
bool ReadMouse(const nlohmann::json& value, JournalFrame::Mouse& m) {
    if (!value.is_array() || value.size() != 3 || !value[2].is_number_integer()) return false;
    // A held value of 5 is binary 101: left and middle down, right up. Anything above 7 would
    // carry a bit with no button.
    const int held = value[2].get<int>();
    if (held < 0 || held > 7) return false;
    for (std::size_t i = 0; i < 3; ++i)
        m.buttons[i] = (held >> i) & 1;
    return ReadFloat(value[0], m.position.x) && ReadFloat(value[1], m.position.y);
}

bool ReadKeys(const nlohmann::json& value, std::vector<KeyCode>& keys) {
    if (!value.is_array()) return false;
    for (const auto& key : value) {
        if (!key.is_number_integer()) return false;
        const int code = key.get<int>();
        // Zero and Count themselves are refused. Keys already added stay in the list when a later
        // one fails, which does no harm because FromJson then returns no frame.
        if (code <= 0 || code >= static_cast<int>(KeyCode::Count)) return false;
        keys.push_back(static_cast<KeyCode>(code));
    }
    return true;
}

}  // namespace

// The step is compared exactly, because a frame without a line is replayed with precisely the
// header's frame time.
bool JournalFrame::Plain(float frameTime) const {
    return deltaTime == frameTime && !timeScale && presses.empty() && contacts.empty() &&
           keys.empty() && !mouse && !screen;
}

nlohmann::json JournalFrame::ToJson(float frameTime) const {
    nlohmann::json line = {{"f", frame}};
    if (deltaTime != frameTime) line["dt"] = Compact(deltaTime);
    if (timeScale) line["ts"] = Compact(*timeScale);
    if (!presses.empty()) line["p"] = presses;
    if (!contacts.empty()) {
        // The list is a reference into the line, so each push lands in the object being built.
        auto& list = line["c"] = nlohmann::json::array();
        for (const auto& c : contacts)
            list.push_back(ContactJson(c));
    }
    if (!keys.empty()) {
        auto& list = line["k"] = nlohmann::json::array();
        for (const KeyCode key : keys)
            list.push_back(static_cast<int>(key));
    }
    if (mouse) {
        // The reverse of ReadMouse: left and middle held give 1 | 4 = 5.
        int held = 0;
        for (std::size_t i = 0; i < 3; ++i)
            held |= mouse->buttons[i] ? 1 << i : 0;
        line["m"] =
            nlohmann::json::array({Compact(mouse->position.x), Compact(mouse->position.y), held});
    }
    if (screen) line["s"] = *screen;
    return line;
}

std::optional<JournalFrame> JournalFrame::FromJson(const nlohmann::json& line, float frameTime,
                                                   std::string& error) {
    JournalFrame f;
    // Set before "dt" is looked for, so a line without one keeps the journal's usual step.
    f.deltaTime = frameTime;
    const auto bad = [&](const char* what) {
        error = std::string("a frame with ") + what;
        return std::nullopt;
    };
    // The order of the tests matters: indexing a const object by a key it lacks is undefined, so
    // contains comes before each lookup here and below.
    if (!line.is_object() || !line.contains("f") || !line["f"].is_number_integer())
        return bad("no frame number");
    f.frame = line["f"].get<int>();
    if (f.frame < 0) return bad("a negative frame number");
    // A step of zero is accepted; only a negative or unreadable one is refused.
    if (line.contains("dt") && (!ReadFloat(line["dt"], f.deltaTime) || !(f.deltaTime >= 0.0f)))
        return bad("a bad time step");
    if (line.contains("ts")) {
        float scale = 0.0f;
        if (!ReadFloat(line["ts"], scale) || !(scale >= 0.0f)) return bad("a bad time scale");
        f.timeScale = scale;
    }
    if (line.contains("p")) {
        if (!line["p"].is_array()) return bad("bad presses");
        for (const auto& path : line["p"]) {
            if (!path.is_string()) return bad("bad presses");
            f.presses.push_back(path.get<std::string>());
        }
    }
    if (line.contains("c")) {
        if (!line["c"].is_array()) return bad("bad touches");
        for (const auto& value : line["c"]) {
            InputFrame::Contact c;
            if (!ReadContact(value, c)) return bad("a bad touch");
            f.contacts.push_back(c);
        }
    }
    if (line.contains("k") && !ReadKeys(line["k"], f.keys)) return bad("bad keys");
    if (line.contains("m")) {
        Mouse m;
        if (!ReadMouse(line["m"], m)) return bad("a bad mouse");
        f.mouse = m;
    }
    if (line.contains("s")) {
        const auto& size = line["s"];
        // Both sides must be whole and above zero: [1280, 720] passes, [0, 720] does not.
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
            !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0)
            return bad("a bad screen size");
        f.screen = std::array<int, 2>{size[0].get<int>(), size[1].get<int>()};
    }
    return f;
}

}  // namespace lk
