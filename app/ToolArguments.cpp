/*
 * Turns a tool's command-line strings into checked values with one cursor, next_. Next takes an
 * option and records it, and a typed reader then takes the string after it through Value, so a
 * reader has to follow the Next whose option it serves. A failed reader returns false with a
 * message in the caller's error string, built around option_. The static Parse functions check
 * text alone and touch neither cursor nor message.
 */
#include "app/ToolArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/math/DecimalText.h"
#include "platform/storage/DataFolder.h"

namespace lk {

ToolArguments::ToolArguments(std::span<const std::string> args, std::string& error)
    : args_(args), error_(error) {}

const std::string& ToolArguments::Next() {
    // Call this only while More() is true, as indexing the span is unchecked.
    option_ = args_[next_];
    given_.push_back(option_);
    return args_[next_++];
}

bool ToolArguments::Given(std::string_view option) const {
    return std::find(given_.begin(), given_.end(), option) != given_.end();
}

bool ToolArguments::Require(std::initializer_list<std::string_view> options) {
    // Looks at what Next has recorded so far, so it belongs after the whole argument loop.
    for (const std::string_view option : options) {
        if (!Given(option)) {
            error_ = std::string(option) + " is missing";
            return false;
        }
    }
    return true;
}

const std::string* ToolArguments::Value() {
    if (!ExpectValue()) return nullptr;
    // Whatever string follows is taken, even another option: for --seed --lang the value is
    // "--lang", which Seed then refuses.
    return &args_[next_++];
}

bool ToolArguments::ExpectValue() {
    if (More()) return true;
    error_ = option_ + " needs a value";
    return false;
}

bool ToolArguments::Level(int& mainLevel, int& subLevel) {
    const std::string* text = Value();
    if (!text) return false;
    if (ParseLevel(*text, mainLevel, subLevel)) return true;
    return Refuse(*text, "M-S with M from 1 to 5 and S from 1 to 10");
}

bool ToolArguments::Seed(std::uint32_t& out) {
    const std::string* text = Value();
    if (!text) return false;
    long long n = 0;
    if (!ParseWhole(*text, 0, 4294967295LL, n))
        return Refuse(*text, "a whole number from 0 to 4294967295");
    out = static_cast<std::uint32_t>(n);
    return true;
}

bool ToolArguments::WholeNumber(long long min, long long max, int& out) {
    const std::string* text = Value();
    if (!text) return false;
    long long n = 0;
    if (!ParseWhole(*text, min, max, n)) {
        return Refuse(*text,
                      "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    // The cast keeps the number only if the caller's min and max both fit in an int.
    out = static_cast<int>(n);
    return true;
}

bool ToolArguments::ChoiceFrom(int min, int max, int& out) {
    const std::string* text = Value();
    if (!text) return false;
    long long n = 0;
    if (!ParseWhole(*text, min, max, n)) {
        std::string choices;
        // For 0 to 2 the loop builds "0, 1 or " and the last number completes "0, 1 or 2".
        for (int i = min; i < max; ++i)
            choices += std::to_string(i) + (i + 1 < max ? ", " : " or ");
        return Refuse(*text, choices + std::to_string(max));
    }
    out = static_cast<int>(n);
    return true;
}

bool ToolArguments::Bot(BattleBot::Kind& out) {
    const std::string* text = Value();
    if (!text) return false;
    const auto bot = BattleBot::Parse(*text);
    if (!bot) return Refuse(*text, "idle or greedy");
    out = *bot;
    return true;
}

bool ToolArguments::DataDir(std::filesystem::path& out) {
    const std::string* text = Value();
    if (!text) return false;
    std::string folderError;
    const auto dir = DataFolder::Resolve(std::string_view(*text), folderError);
    if (!dir) {
        error_ = option_ + ": " + folderError;
        return false;
    }
    out = *dir;
    return true;
}

bool ToolArguments::Shared() {
    if (option_ != "--lang") return Unknown();
    const std::string* text = Value();
    if (!text) return false;
    language_ = LanguageChoice::Parse(*text);
    return language_ || Refuse(*text, "zh or en");
}

bool ToolArguments::Unknown() {
    error_ = "unknown argument '" + option_ + "'";
    return false;
}

bool ToolArguments::ParseLevel(std::string_view text, int& mainLevel, int& subLevel) {
    const auto dash = text.find('-');
    long long m = 0, s = 0;
    // The split is at the first dash: "3-10" gives 3 and 10, while "1-2-3" leaves "2-3" for S and
    // fails. The results are written only once both parts pass.
    if (dash == std::string_view::npos || !ParseWhole(text.substr(0, dash), 1, 5, m) ||
        !ParseWhole(text.substr(dash + 1), 1, 10, s)) {
        return false;
    }
    mainLevel = static_cast<int>(m);
    subLevel = static_cast<int>(s);
    return true;
}

bool ToolArguments::ParseWhole(std::string_view text, long long min, long long max,
                               long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so ptr == end is what refuses "12x".
    // When this returns false, out may already hold a number outside the range, so the callers
    // here pass a local.
    return !text.empty() && ec == std::errc() && ptr == end && out >= min && out <= max;
}

bool ToolArguments::ParseSeconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    double seconds = 0.0;
    auto [ptr, ec] = DecimalText::Parse(text.data(), end, seconds);
    // A NaN would slip through both range comparisons, since each is false for it; isfinite is
    // what keeps it out.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) ||
        seconds < 0.0 || seconds > 86400.0) {
        return false;
    }
    out = seconds;
    return true;
}

bool ToolArguments::ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    long long w = 0, h = 0;
    // "1280x720" gives 1280 and 720; a side above 16384 is refused too, as is a capital X.
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), 160, 16384, w) ||
        !ParseWhole(text.substr(x + 1), 90, 16384, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ToolArguments::Refuse(const std::string& text, const std::string& expected) {
    error_ = option_ + " must be " + expected + ", not '" + text + "'";
    return false;
}

}  // namespace lk
