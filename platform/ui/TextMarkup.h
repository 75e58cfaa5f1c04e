#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace lk {

// The inline markup a label's text may carry, read into lines of styled runs:
//   <u>…</u>                                   underline
//   <color=red>…</color>, <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA)
//   <size=125%>…</size> (of the label's font size), <size=40> (canvas units)
// Tags nest and may be left open, running to the end of the text. Tag and colour names ignore
// case. Anything else that looks like a tag — an unknown name, a bad value, a closing tag with
// nothing open, a '<' without its '>' — is text and shows as written, so a typo in a text table
// is seen on the screen instead of swallowing the words around it.
class TextMarkup {
  public:
    // The size a run asks for: a share of the label's font size, or canvas units.
    struct Size {
        float value = 1.0f;
        bool absolute = false;

        float Of(float labelSize) const { return absolute ? value : labelSize * value; }
        bool operator==(const Size&) const = default;
    };
    // Text of one style, without line feeds. No colour: the label's own.
    struct Run {
        std::string text;
        std::optional<Color> color;
        Size size;
        bool underline = false;

        bool operator==(const Run&) const = default;
    };
    struct Line {
        std::vector<Run> runs;
        // The size in force at the line's end (its line feed): how tall it is without text.
        Size size;

        bool operator==(const Line&) const = default;
    };

    explicit TextMarkup(std::string_view text);

    // Always at least one line; a line feed starts the next.
    const std::vector<Line>& lines() const { return lines_; }
    // Whether any tag was read; a text without one is drawn as the plain label it is.
    bool styled() const { return styled_; }
    // The text as shown, tags left out, lines joined by line feeds.
    std::string PlainText() const;

    static std::string PlainText(std::string_view text) { return TextMarkup(text).PlainText(); }
    // A quick look before any parsing: without a '<' there can be no tag.
    static bool MayCarryTags(std::string_view text) {
        return text.find('<') != std::string_view::npos;
    }
    // A colour tag's value: a name or #RGB, #RGBA, #RRGGBB, #RRGGBBAA.
    static std::optional<Color> ParseColor(std::string_view value);

  private:
    struct Style {
        std::vector<Color> colors;
        std::vector<Size> sizes;
        int underline = 0;

        Run Start() const;
    };
    // Reads the tag at text[at] (a '<') and applies it to the style; the tag's length, or 0
    // when it is not a tag that can apply here.
    std::size_t ReadTag(std::string_view text, std::size_t at);
    void Flush();

    std::vector<Line> lines_;
    Style style_;
    std::string pending_;
    bool styled_ = false;
};

}  // namespace lk
