/*
 * Splits marked-up text into lines of runs, each with one colour, size and underline state. The
 * constructor reads the text once: plain characters gather in pending_, and an accepted tag first
 * makes Flush store them under the style so far, then changes style_. Tags that are not
 * understood, or that close something not open, stay in the text as written. Open styles carry
 * over line breaks, and PlainText joins the runs again without the accepted tags.
 */
#include "platform/ui/TextMarkup.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/math/DecimalText.h"

namespace lk {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};
// Colour names with their web values (so "green" is the darker web green and "lime" the full
// one), as text tables written for other engines expect them.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"aqua", {0, 255, 255}},    {"black", {0, 0, 0}},           {"blue", {0, 0, 255}},
    {"brown", {165, 42, 42}},   {"cyan", {0, 255, 255}},        {"darkblue", {0, 0, 160}},
    {"fuchsia", {255, 0, 255}}, {"gray", {128, 128, 128}},      {"green", {0, 128, 0}},
    {"grey", {128, 128, 128}},  {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},
    {"magenta", {255, 0, 255}}, {"maroon", {128, 0, 0}},        {"navy", {0, 0, 128}},
    {"olive", {128, 128, 0}},   {"orange", {255, 165, 0}},      {"pink", {255, 192, 203}},
    {"purple", {128, 0, 128}},  {"red", {255, 0, 0}},           {"silver", {192, 192, 192}},
    {"teal", {0, 128, 128}},    {"white", {255, 255, 255}},     {"yellow", {255, 255, 0}},
}};

// Changes ASCII letters only, so the length and all other bytes stay as they were.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value may stand in quotes, as some text tables write it.
std::string_view Unquoted(std::string_view v) {
    // The length check keeps a lone quote mark from serving as both its own opening and closing.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<TextMarkup::Size> ParseSize(std::string_view value) {
    value = Unquoted(value);
    bool percent = false;
    if (!value.empty() && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    } else if (value.size() > 2 && value.substr(value.size() - 2) == "px") {
        value.remove_suffix(2);
    }
    // Asking for a leading digit refuses "-5", "+5", ".5" and "inf" before any parsing.
    if (value.empty() || !(value.front() >= '0' && value.front() <= '9')) return std::nullopt;
    float number = 0.0f;
    const auto [end, error] = DecimalText::Parse(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "12abc" is refused rather than read as 12.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    // A size of nothing would hide its words; it is taken for the typo it most likely is.
    if (!std::isfinite(number) || number <= 0.0f) return std::nullopt;
    // "150%" gives 1.5 with false, a factor; "20" and "20px" give 20 with true.
    if (percent) return TextMarkup::Size{number / 100.0f, false};
    return TextMarkup::Size{number, true};
}

}  // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        const bool shortForm = hex.size() <= 4;
        const std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
        // Forms with three or six digits leave the last entry alone, which makes the colour
        // opaque.
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (std::size_t c = 0; c < channels; ++c) {
            if (shortForm) {
                const int d = HexDigit(hex[c]);
                if (d < 0) return std::nullopt;
                // Times 17 repeats the digit: "8" becomes 136, the same as "88", and "f" becomes
                // 255.
                bytes[c] = d * 17;
            } else {
                const int hi = HexDigit(hex[2 * c]), lo = HexDigit(hex[2 * c + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                bytes[c] = hi * 16 + lo;
            }
        }
        return Color32(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                       static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    }
    // Lowered here as well, because a direct caller may pass any case.
    const std::string name = Lower(value);
    for (const NamedColor& named : kNamedColors) {
        if (named.name == name) return named.color;
    }
    return std::nullopt;
}

TextMarkup::Run TextMarkup::Style::Start() const {
    Run run;
    // The innermost open tag wins; with none open the run keeps its default.
    if (!colors.empty()) run.color = colors.back();
    if (!sizes.empty()) run.size = sizes.back();
    run.underline = underline > 0;
    return run;
}

TextMarkup::TextMarkup(std::string_view text) {
    // There is at least one line from here on, even for empty text, so Flush can use
    // lines_.back().
    lines_.emplace_back();
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            Flush();
            // The line takes the size in force at its end, so a line without runs still has one.
            lines_.back().size = style_.Start().size;
            lines_.emplace_back();
            ++i;
            continue;
        }
        if (c == '<') {
            if (const std::size_t length = ReadTag(text, i); length > 0) {
                i += length;
                continue;
            }
        }
        // A '<' that starts no accepted tag is kept as text and reading goes on right behind it,
        // so a real tag further along is still found.
        pending_ += c;
        ++i;
    }
    Flush();
    lines_.back().size = style_.Start().size;
}

std::size_t TextMarkup::ReadTag(std::string_view text, std::size_t at) {
    // Stopping at another '<' or a line break keeps a stray '<' from swallowing a later tag: in "a
    // < b <u>" the first one yields 0 and "<u>" still works.
    const std::size_t close = text.find_first_of("<>\n", at + 1);
    if (close == std::string_view::npos || text[close] != '>') return 0;
    const std::string tag = Lower(text.substr(at + 1, close - at - 1));
    const std::size_t length = close - at + 1;
    const auto apply = [&](auto&& change) {
        // The order matters: text gathered so far belongs to the old style and must be stored
        // before the change.
        Flush();
        change();
        styled_ = true;
        return length;
    };
    // Names and hex digits ignore case, so the value is read from the lowered tag.
    const auto valueOf = [&tag](std::string_view name) -> std::optional<std::string_view> {
        // Cutting from a view keeps the result pointing into tag; substr on the string itself
        // would make a temporary that is gone on return.
        const std::string_view t = tag;
        // At least one character must follow the '=', so "color=" is no match.
        if (t.size() <= name.size() + 1 || t.substr(0, name.size()) != name ||
            t[name.size()] != '=') {
            return std::nullopt;
        }
        return t.substr(name.size() + 1);
    };

    if (tag == "u") return apply([&] { ++style_.underline; });
    if (tag == "/u") {
        // Returning 0 leaves an unmatched closing tag visible and keeps the count from falling
        // below zero.
        if (style_.underline == 0) return 0;
        return apply([&] { --style_.underline; });
    }
    if (tag == "/color") {
        if (style_.colors.empty()) return 0;
        return apply([&] { style_.colors.pop_back(); });
    }
    if (tag == "/size") {
        if (style_.sizes.empty()) return 0;
        return apply([&] { style_.sizes.pop_back(); });
    }
    if (const auto value = valueOf("color")) {
        const std::optional<Color> color = ParseColor(*value);
        if (!color) return 0;
        return apply([&] { style_.colors.push_back(*color); });
    }
    if (const auto value = valueOf("size")) {
        const std::optional<Size> size = ParseSize(*value);
        if (!size) return 0;
        return apply([&] { style_.sizes.push_back(*size); });
    }
    return 0;
}

void TextMarkup::Flush() {
    if (pending_.empty()) return;
    Run run = style_.Start();
    std::vector<Run>& runs = lines_.back().runs;
    // "<u>a</u><u>b</u>" is one underlined run, as it is drawn.
    if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size &&
        runs.back().underline == run.underline) {
        runs.back().text += pending_;
    } else {
        run.text = std::move(pending_);
        runs.push_back(std::move(run));
    }
    // A moved-from string has no promised content, so it is emptied explicitly before more text is
    // added.
    pending_.clear();
}

std::string TextMarkup::PlainText() const {
    std::string out;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        // Breaks go between lines, so "a\n", stored as two lines, comes back unchanged.
        if (l > 0) out += '\n';
        for (const Run& run : lines_[l].runs)
            out += run.text;
    }
    return out;
}

}  // namespace lk
