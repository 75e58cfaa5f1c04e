/*
 * Turns a script's text into a list of checked steps, or into one message about the first bad
 * line. Parse cuts the text into lines, drops comments and blanks, and gives each remaining line
 * to a LineReader, which splits it into words and fills a ScriptCommandStep according to the first
 * word. The reader's helpers write the reason before they return false, so checks chain with &&
 * and stop at the first failure. Nothing runs here: paths and turret numbers are stored without
 * asking whether they exist in the game.
 */
#include "app/ScriptCommandParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/ScriptCommandCalls.h"
#include "app/ToolArguments.h"
#include "platform/math/DecimalText.h"
#include "publisher/StandInVideo.h"

namespace lk {

namespace {

using Kind = ScriptCommandStep::Kind;

constexpr double kLongestWait = 86400.0;  // a day of game time
// Whole narrows its result to int, so this limit has to stay within an int's range.
constexpr long long kMostFrames = 10'000'000;
constexpr double kLongestDrag = 3600.0;
// 3650 days of 86400 seconds. ReadClock's message spells the figure out, so the two must change
// together.
constexpr double kLongestClockStep = 315360000.0;  // ten years of wall clock

// The keys with a name of their own; the letters A to Z and the digits Alpha0 to Alpha9 follow
// their enumerators' order.
constexpr std::array<std::pair<KeyCode, std::string_view>, 11> kNamedKeys{{
    {KeyCode::Escape, "Escape"},
    {KeyCode::Return, "Return"},
    {KeyCode::Space, "Space"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
}};

// Holds only while the enumerators run without gaps: three steps after Alpha0 must be Alpha3.
KeyCode After(KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

// '\r' counts as a space, so scripts with Windows line ends lose it in Trim. '\n' is not needed,
// as Parse has already split on it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words of a line, each with where the rest of the line starts after it (paths may hold
// spaces: "Dropdown List/Item 2").
struct Word {
    // A view into the line, valid only as long as the line's text.
    std::string_view text;
    std::size_t start = 0;
};

// Runs of spaces separate words but are not lost, thanks to the offsets: "choose A  B 3" gives
// choose at 0, A at 7, B at 10 and 3 at 12.
std::vector<Word> Words(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start) words.push_back({line.substr(start, i - start), start});
    }
    return words;
}

// The whole text must be used up, so "1.5s" fails, and so do an empty word, an infinity and a NaN.
bool ReadNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = DecimalText::Parse(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// A value kept as a float (a screen coordinate, a slider's value): beyond a float's range it
// would become an infinity.
bool ReadFloat(std::string_view text, float& out) {
    double value = 0.0;
    // The test is made on the double, before narrowing: 1e39 is a fine double but lies above the
    // largest float, about 3.4e38, and is refused.
    if (!ReadNumber(text, value) || std::abs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

// Both bounds are allowed. from_chars takes a minus but no plus sign or leading space, and reports
// overflow as an error, so "+5" and "12x" fail while "007" reads as 7.
bool ReadWhole(std::string_view text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= min && out <= max;
}

// Checks one line; the reason goes to error.
class LineReader {
  public:
    // The text must hold at least one word, as Read takes the first one untested. The reader only
    // borrows the text, the step and the error, which must outlive it.
    LineReader(std::string_view text, bool window, ScriptCommandStep& step, std::string& error)
        : line_(text), words_(Words(text)), window_(window), step_(step), error_(error) {}

    bool Read();

  private:
    bool Count(std::size_t least, std::size_t most, const char* form);
    bool Seconds(std::size_t word, double least, double most, double& out);
    bool Whole(std::size_t word, long long min, long long max, int& out);
    bool Point(std::size_t word);
    // Everything from word `from` up to (not including) the last `keep` words.
    std::string_view RestFrom(std::size_t from, std::size_t keep) const;
    bool ReadCall();
    bool ReadClock();

    std::string_view line_;
    std::vector<Word> words_;
    bool window_;
    ScriptCommandStep& step_;
    std::string& error_;
};

// The command word is not counted: "drag 1 2 3 4 0.5" has six words and five arguments. Callers
// run this before they index words_, so it also guards those accesses.
bool LineReader::Count(std::size_t least, std::size_t most, const char* form) {
    const std::size_t given = words_.size() - 1;
    if (given >= least && given <= most) return true;
    error_ = std::string("wrong number of arguments; it is ") + form;
    return false;
}

// The limits are shown as whole numbers, so a fractional limit would be cut in the message. A
// value out of range may already be in out, which is harmless because Parse drops the step of a
// failed line.
bool LineReader::Seconds(std::size_t word, double least, double most, double& out) {
    const std::string_view text = words_[word].text;
    if (ReadNumber(text, out) && out >= least && out <= most) return true;
    error_ = "seconds must be a number from " + std::to_string(static_cast<int>(least)) + " to " +
             std::to_string(static_cast<int>(most)) + ", not '" + std::string(text) + "'";
    return false;
}

// The narrowing loses nothing as long as callers pass limits that fit an int; the largest in use
// is 1,000,000,000. On failure out keeps its old value.
bool LineReader::Whole(std::size_t word, long long min, long long max, int& out) {
    const std::string_view text = words_[word].text;
    long long n = 0;
    if (ReadWhole(text, min, max, n)) {
        out = static_cast<int>(n);
        return true;
    }
    error_ = "'" + std::string(text) + "' is not a whole number from " + std::to_string(min) +
             " to " + std::to_string(max);
    return false;
}

// Reads two words, so word + 1 must exist. Coordinates are appended, which lets drag call this
// twice and end with X1, Y1, X2, Y2 in points.
bool LineReader::Point(std::size_t word) {
    for (const std::size_t w : {word, word + 1}) {
        float coordinate = 0.0f;
        if (!ReadFloat(words_[w].text, coordinate)) {
            error_ = "'" + std::string(words_[w].text) + "' is not a screen coordinate";
            return false;
        }
        step_.points.push_back(coordinate);
    }
    return true;
}

// Cuts from the original line instead of joining words, so inner spacing survives. For "choose A
// B 3" with from 1 and keep 1 it takes offsets 7 up to 12 and trims that to "A  B".
std::string_view LineReader::RestFrom(std::size_t from, std::size_t keep) const {
    const std::size_t begin = words_[from].start;
    const std::size_t end = keep == 0 ? line_.size() : words_[words_.size() - keep].start;
    return Trim(line_.substr(begin, end - begin));
}

bool LineReader::ReadCall() {
    step_.kind = Kind::Call;
    // One name and up to 15 numbers.
    if (!Count(1, 16, "call Class.Operation [ARG...]")) return false;
    const std::string_view name = words_[1].text;
    const auto dot = name.find('.');
    // Only the first dot is looked at, and it needs text on both sides: ".Run" and "Shop." are
    // refused.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        error_ = "'" + std::string(name) + "' is not Class.Operation";
        return false;
    }
    step_.target = std::string(name);
    for (std::size_t w = 2; w < words_.size(); ++w) {
        int argument = 0;
        if (!Whole(w, -1'000'000'000LL, 1'000'000'000LL, argument)) return false;
        step_.arguments.push_back(argument);
    }
    // An operation the table knows is checked now; one it does not know fails when it runs.
    if (const ScriptCommandCall* call = ScriptCommandCalls::Find(name);
        call && static_cast<int>(step_.arguments.size()) != call->arguments) {
        error_ = std::string(name) + " takes " + std::to_string(call->arguments) +
                 (call->arguments == 1 ? " argument" : " arguments") + ", not " +
                 std::to_string(step_.arguments.size());
        return false;
    }
    return true;
}

bool LineReader::ReadClock() {
    step_.kind = Kind::Clock;
    if (!Count(1, 2, "clock +SECONDS | clock set YYYY-MM-DDTHH:MM:SS")) return false;
    const std::string_view first = words_[1].text;
    // The plus sign is required and cut off before parsing, since it marks a relative move. "+-5"
    // parses as -5 and is stopped by the test against 0. clockSet is left alone here, and that
    // tells this form from "clock set".
    if (words_.size() == 2 && first.starts_with('+')) {
        double seconds = 0.0;
        if (ReadNumber(first.substr(1), seconds) && seconds >= 0.0 &&
            seconds <= kLongestClockStep) {
            step_.seconds = seconds;
            return true;
        }
        error_ = "the clock moves on by +SECONDS, 0 to 315360000, not '" + std::string(first) + "'";
        return false;
    }
    if (words_.size() == 3 && first == "set") {
        const std::string_view when = words_[2].text;
        DateTime& at = step_.clockAt;
        long long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        // The length and separators are checked first, so the fixed offsets below always lie
        // inside the text.
        const bool shaped = when.size() == 19 && when[4] == '-' && when[7] == '-' &&
                            when[10] == 'T' && when[13] == ':' && when[16] == ':';
        // Each field is checked against its own range only, the day against 1 to 31 whatever the
        // month; whether the fields fit together is left to IsValid.
        if (shaped && ReadWhole(when.substr(0, 4), 1970, 9999, y) &&
            ReadWhole(when.substr(5, 2), 1, 12, mo) && ReadWhole(when.substr(8, 2), 1, 31, d) &&
            ReadWhole(when.substr(11, 2), 0, 23, h) && ReadWhole(when.substr(14, 2), 0, 59, mi) &&
            ReadWhole(when.substr(17, 2), 0, 59, s)) {
            at = {static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                  static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s)};
            if (at.IsValid()) {
                step_.clockSet = true;
                return true;
            }
        }
        error_ = "'" + std::string(when) + "' is not a local date-time YYYY-MM-DDTHH:MM:SS";
        return false;
    }
    error_ = "it is clock +SECONDS or clock set YYYY-MM-DDTHH:MM:SS";
    return false;
}

// Commands match exactly, case included. Each branch sets the kind and checks the word count
// before it reads arguments.
bool LineReader::Read() {
    const std::string_view command = words_[0].text;
    if (command == "wait") {
        step_.kind = Kind::Wait;
        return Count(1, 1, "wait SECONDS") && Seconds(1, 0.0, kLongestWait, step_.seconds);
    }
    if (command == "frames") {
        step_.kind = Kind::Frames;
        return Count(1, 1, "frames N") && Whole(1, 0, kMostFrames, step_.count);
    }
    if (command == "press") {
        step_.kind = Kind::Press;
        // The high limit is there because each space in a path makes another word; the path is
        // then taken as the rest of the line.
        if (!Count(1, 1000, "press PATH")) return false;
        step_.target = std::string(RestFrom(1, 0));
        return true;
    }
    if (command == "choose" || command == "slide") {
        const bool choose = command == "choose";
        step_.kind = choose ? Kind::Choose : Kind::Slide;
        if (!Count(2, 1000, choose ? "choose PATH INDEX" : "slide PATH VALUE")) return false;
        // The last word is the number and all between is the path: "choose Canvas/Item List 2"
        // gives the target "Canvas/Item List" and the count 2.
        step_.target = std::string(RestFrom(1, 1));
        if (choose) return Whole(words_.size() - 1, 0, 1'000'000, step_.count);
        // Only the form is checked here; the slider's own range is not known while parsing.
        if (!ReadFloat(words_.back().text, step_.value)) {
            error_ = "'" + std::string(words_.back().text) + "' is not a number a slider takes";
            return false;
        }
        return true;
    }
    if (command == "tap") {
        step_.kind = Kind::Tap;
        // The two words are tried before coordinates, which would refuse them as numbers. A tap at
        // a point leaves target unset and fills points instead.
        if (words_.size() >= 2 && words_[1].text == "ground") {
            step_.target = "ground";
            return Count(1, 1, "tap ground");
        }
        if (words_.size() >= 2 && words_[1].text == "turret") {
            step_.target = "turret";
            return Count(2, 2, "tap turret N") && Whole(2, 0, 1'000'000, step_.count);
        }
        return Count(2, 2, "tap X Y") && Point(1);
    }
    if (command == "drag") {
        step_.kind = Kind::Drag;
        // The order of the calls fixes the order in points, start before end.
        return Count(5, 5, "drag X1 Y1 X2 Y2 SECONDS") && Point(1) && Point(3) &&
               Seconds(5, 0.0, kLongestDrag, step_.seconds);
    }
    if (command == "key") {
        step_.kind = Kind::Key;
        if (!Count(1, 1, "key NAME")) return false;
        const auto key = ScriptCommandParser::KeyByName(words_[1].text);
        if (!key) {
            error_ = "no key is named '" + std::string(words_[1].text) + "'";
            return false;
        }
        step_.key = *key;
        return true;
    }
    if (command == "call") return ReadCall();
    if (command == "bot") {
        step_.kind = Kind::Bot;
        if (!Count(1, 1, "bot idle|greedy")) return false;
        const auto bot = BattleBot::Parse(words_[1].text);
        if (!bot) {
            error_ = "the bot is idle or greedy, not '" + std::string(words_[1].text) + "'";
            return false;
        }
        step_.bot = *bot;
        return true;
    }
    if (command == "screenshot") {
        step_.kind = Kind::Screenshot;
        if (!Count(1, 1000, "screenshot FILE")) return false;
        // Refused while parsing, so the script fails as a whole instead of stopping at this step
        // midway.
        if (!window_) {
            error_ = "screenshot needs --window";
            return false;
        }
        step_.target = std::string(RestFrom(1, 0));
        return true;
    }
    if (command == "host") {
        step_.kind = Kind::Host;
        if (!Count(1, 1000, "host CALLBACK [TEXT]")) return false;
        step_.target = std::string(words_[1].text);
        // The callback is a single word; all after it is one text with its inner spacing kept.
        if (words_.size() > 2) step_.argument = std::string(RestFrom(2, 0));
        return true;
    }
    if (command == "host-video") {
        step_.kind = Kind::HostVideo;
        if (!Count(1, 1, "host-video complete|skip|fail|double|window")) return false;
        // The parsed result is used only as a check; the step keeps the word itself.
        if (!StandInVideo::Parse(words_[1].text)) {
            error_ = "the stand-in video is complete, skip, fail, double or window, not '" +
                     std::string(words_[1].text) + "'";
            return false;
        }
        step_.target = std::string(words_[1].text);
        return true;
    }
    if (command == "win") {
        step_.kind = Kind::Win;
        if (!Count(2, 2, "win CARD M-S")) return false;
        long long card = 0;
        int mainLevel = 0, subLevel = 0;
        if (!ToolArguments::ParseWhole(words_[1].text, 0, 2, card)) {
            error_ = "the card is 0 to 2, not '" + std::string(words_[1].text) + "'";
            return false;
        }
        if (!ToolArguments::ParseLevel(words_[2].text, mainLevel, subLevel)) {
            error_ = "the level is M-S (1-1 to 5-10), not '" + std::string(words_[2].text) + "'";
            return false;
        }
        // Always card, main level, sub level in this order: "win 1 2-5" gives {1, 2, 5}.
        step_.arguments = {static_cast<int>(card), mainLevel, subLevel};
        return true;
    }
    if (command == "clock") return ReadClock();
    if (command == "dump") {
        step_.kind = Kind::Dump;
        return Count(0, 0, "dump");
    }
    error_ = "unknown command '" + std::string(command) + "'";
    return false;
}

}  // namespace

// Names are case-sensitive, and an unknown one gives nullopt, which Read turns into its error.
std::optional<KeyCode> ScriptCommandParser::KeyByName(std::string_view name) {
    for (const auto& [key, keyName] : kNamedKeys) {
        if (name == keyName) return key;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return After(KeyCode::A, name[0] - 'A');
    // The length test comes first so that name[5] exists; "Alpha7" goes seven steps on from
    // Alpha0, while "Alpha10" is too long.
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return After(KeyCode::Alpha0, name[5] - '0');
    return std::nullopt;
}

// All or nothing: one bad line discards the steps before it. An empty script, or one of comments
// only, gives an empty list and not a failure.
std::optional<std::vector<ScriptCommandStep>> ScriptCommandParser::Parse(std::string_view script,
                                                                         bool window,
                                                                         std::string& error) {
    std::vector<ScriptCommandStep> steps;
    int number = 0;
    std::size_t next = 0;
    while (next < script.size()) {
        // Counted before blank lines are skipped, so the number matches the line in the script's
        // file.
        ++number;
        // On a last line without a line break find gives npos, which min turns into the script's
        // end; next then passes the size and ends the loop.
        const std::size_t end = std::min(script.find('\n', next), script.size());
        std::string_view line = script.substr(next, end - next);
        next = end + 1;
        // A '#' starts a comment wherever it stands, so no argument can hold one. Without one,
        // find gives npos and substr keeps the whole line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        ScriptCommandStep step;
        step.line = number;
        step.text = std::string(line);
        std::string reason;
        if (!LineReader(line, window, step, reason).Read()) {
            error = "line " + std::to_string(number) + " (" + step.text + "): " + reason;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace lk
