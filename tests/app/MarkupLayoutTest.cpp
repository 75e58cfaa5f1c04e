/*
 * Checks how marked-up text is cut into pieces, wrapped into lines and placed, using a made-up
 * font so that each expected position can be worked out by hand. EvenFont supplies the
 * measurements and Lines turns a layout into one string, which the wrapping cases compare. The
 * later tests look at the coordinates of single pieces.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/desktop/MarkupLayout.h"

namespace lk {
namespace {

// A font whose every character is half its pixel size wide, with round metrics.
MarkupLayout::Measure EvenFont() {
    // At 10 pixels this gives an ascent of 8, a height of 10 and a line skip of 12; at 20 pixels
    // 16, 20 and 24. The expected numbers below all come from these.
    MarkupLayout::Measure measure;
    measure.width = [](std::string_view text, int pixelSize) {
        int characters = 0;
        // Counts the bytes that do not continue a UTF-8 character, so 开, three bytes long, counts
        // once and is as wide as a letter.
        for (const char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return characters * pixelSize / 2;
    };
    measure.metrics = [](int pixelSize) {
        return MarkupLayout::FontMetrics{pixelSize * 8 / 10, pixelSize, pixelSize * 12 / 10};
    };
    return measure;
}

// Pieces joined by '|', lines by line feeds.
std::string Lines(const MarkupLayout& layout) {
    std::string out;
    std::size_t line = 0;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const MarkupLayout::Piece& piece = layout.pieces[i];
        // Catches up with the piece's line one feed at a time, so a line without pieces still
        // shows as an empty one. Empty lines after the last piece do not show.
        for (; line < piece.line; ++line)
            out += '\n';
        if (i > 0 && layout.pieces[i - 1].line == piece.line) out += '|';
        out += piece.text;
    }
    return out;
}

// A wrapWidth of 0 means no wrapping, so the width check in the test is skipped for it.
struct WrapCase {
    const char* text;
    int wrapWidth;
    const char* lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at " << c.wrapWidth;
}

class MarkupWrapping : public ::testing::TestWithParam<WrapCase> {};

// At 10 pixels every character is 5 wide.
TEST_P(MarkupWrapping, BreaksAfterSpacesAndInsideWordsTooLongForALine) {
    const WrapCase& c = GetParam();
    const MarkupLayout layout =
        MarkupLayout::Lay(TextMarkup(c.text), 10, 1.0f, c.wrapWidth, 0.0f, EvenFont());
    EXPECT_EQ(Lines(layout), c.lines);
    for (std::size_t l = 0; l < layout.lineWidths.size() && c.wrapWidth > 0; ++l)
        EXPECT_LE(layout.lineWidths[l], c.wrapWidth) << "line " << l;
}

// At width 50, "Attack Speed" needs 60 and breaks at its space, which is dropped; "Speed: 1.5" is
// 10 characters, exactly 50, and stays whole. At 25 a long word is cut every 5 characters, and its
// rest "kl" shares a line with what follows.
INSTANTIATE_TEST_SUITE_P(
    Widths, MarkupWrapping,
    ::testing::Values(WrapCase{"<u>Attack Speed</u>: 1.5", 0, "Attack Speed|: 1.5"},
                      WrapCase{"<u>Attack Speed</u>: 1.5", 200, "Attack Speed|: 1.5"},
                      WrapCase{"<u>Attack Speed</u>: 1.5", 50, "Attack\nSpeed|: 1.5"},
                      WrapCase{"<u>Attack Speed</u>: 1.5\nnext", 50, "Attack\nSpeed|: 1.5\nnext"},
                      WrapCase{"<color=red>abcdefghijkl</color> m", 25, "abcde\nfghij\nkl| m"},
                      WrapCase{"<u>开始开始开始</u>", 20, "开始开始\n开始"},
                      WrapCase{"<u>a</u>      bcdefgh", 20, "a\nbcde\nfgh"}));

TEST(MarkupLayout, RunsShareTheirLinesBaselineAndLinesStackAndAlign) {
    const MarkupLayout layout = MarkupLayout::Lay(
        TextMarkup("a<u><size=200%>B</size></u>c\nd<size=20>e"), 10, 2.0f, 0, 1.0f, EvenFont());
    ASSERT_EQ(Lines(layout), "a|B|c\nd|e");
    const auto& p = layout.pieces;
    // Line 0: ascents 8 and 16, so the baseline is at 16; the small runs hang 8 below the top.
    EXPECT_EQ(p[0].baseline, 16);
    EXPECT_EQ(p[1].baseline, 16);
    EXPECT_EQ(p[0].top, 8);
    EXPECT_EQ(p[1].top, 0);
    EXPECT_EQ(p[2].top, 8);
    // The base size of 10 is already in pixels, so 200% of it is 20 whatever the canvas scale;
    // only the absolute size on the next line is scaled.
    EXPECT_EQ(p[1].pixelSize, 20);
    EXPECT_TRUE(p[1].underline);
    EXPECT_GT(p[1].underlineTop, p[1].baseline);
    EXPECT_LE(p[1].underlineTop + p[1].underlineHeight, p[1].top + 20) << "within the descent";
    // Line 1 starts one skip (24) lower; "e" is 20 canvas units at a canvas scale of 2.
    EXPECT_EQ(p[4].pixelSize, 40);
    EXPECT_EQ(p[3].baseline, 24 + 32);
    EXPECT_EQ(p[3].top, 24 + 32 - 8);
    EXPECT_EQ(layout.lineWidths, (std::vector<int>{20, 25}));
    EXPECT_EQ(layout.width, 25);
    // The last line adds its height of 40, not its skip of 48.
    EXPECT_EQ(layout.height, 24 + 40);
    // Right-aligned: the shorter first line starts 5 in.
    EXPECT_EQ((std::vector<int>{p[0].x, p[1].x, p[2].x, p[3].x, p[4].x}),
              (std::vector<int>{5, 10, 20, 0, 5}));
}

TEST(MarkupLayout, AnEmptyLineTakesTheHeightOfItsSize) {
    const MarkupLayout layout =
        MarkupLayout::Lay(TextMarkup("<size=200%>\n</size>b"), 10, 1.0f, 0, 0.0f, EvenFont());
    ASSERT_EQ(layout.pieces.size(), 1u);
    EXPECT_EQ(layout.pieces[0].line, 1u);
    // The line feed is inside the 200% run, so the empty line is 20 pixels in size and skips 24;
    // "b" then has its own ascent of 8 below that.
    EXPECT_EQ(layout.pieces[0].baseline, 24 + 8);
    EXPECT_EQ(layout.lineWidths, (std::vector<int>{0, 5}));
}

}  // namespace
}  // namespace lk
