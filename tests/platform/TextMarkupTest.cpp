/*
 * Checks how marked-up text is split into lines and styled runs, and which tags are left standing
 * as plain text. Describe flattens a parsed TextMarkup into one compact string, so each row of the
 * parameterized table pairs an input with a readable expected result. The separate tests cover
 * what that string does not show: the size kept for each line, the conversion of a Size to a
 * concrete number, and the text with its tags taken out.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "platform/ui/TextMarkup.h"

namespace lk {
namespace {

// Runs as "text{style}" joined by '|', lines by line feeds; style: u, #RRGGBBAA, 125% or 40.
std::string Describe(const TextMarkup& markup) {
    std::string out;
    // A line without runs adds nothing but its line feed, so empty lines still show up in the
    // result.
    for (std::size_t l = 0; l < markup.lines().size(); ++l) {
        if (l > 0) out += '\n';
        const auto& runs = markup.lines()[l].runs;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const TextMarkup::Run& run = runs[r];
            if (r > 0) out += '|';
            out += run.text;
            std::string style;
            // Parts are joined by a space in the fixed order underline, colour, size. The expected
            // strings in the table rely on that order.
            const auto add = [&style](const std::string& part) {
                style += (style.empty() ? "" : " ") + part;
            };
            if (run.underline) add("u");
            if (run.color) {
                const Color32 c(*run.color);
                char hex[16];
                std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
                add(hex);
            }
            // The default size is left out, so a run at normal size shows no size part at all.
            if (run.size != TextMarkup::Size{}) {
                char size[32];
                // An absolute size prints as it is, such as 40; a relative one is stored as a
                // factor, so 1.25 prints as 125%.
                std::snprintf(size, sizeof size, run.size.absolute ? "%g" : "%g%%",
                              run.size.absolute ? run.size.value : run.size.value * 100.0f);
                add(size);
            }
            if (!style.empty()) out += "{" + style + "}";
        }
    }
    return out;
}

struct Case {
    const char* text;
    const char* runs;
    // True once a tag has been recognised, even if no text remains: an empty underline pair gives
    // no runs but still counts. Unknown tags alone leave it false.
    bool styled;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. It
// makes failures show the input text.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextMarkupCases : public ::testing::TestWithParam<Case> {};

TEST_P(TextMarkupCases, ReadsRunsAndKeepsWhatIsNoTag) {
    const Case& c = GetParam();
    const TextMarkup markup(c.text);
    EXPECT_EQ(Describe(markup), c.runs) << c.text;
    EXPECT_EQ(markup.styled(), c.styled) << c.text;
}

// Closing a tag returns to the value that enclosed it, so green inside red goes back to red.
// Neighbouring runs with equal style merge: two underlined pairs around a and b give ab{u}. Short
// hex doubles each digit, so #f008 becomes #FF000088, and a missing alpha becomes FF. A closing
// tag with nothing open stays as text, as does a tag whose value cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Tags, TextMarkupCases,
    ::testing::Values(
        Case{"", "", false}, Case{"Attack: 1.5", "Attack: 1.5", false},
        Case{"a\n\nb", "a\n\nb", false},
        // The turret shop's detail text, as its lines are built.
        Case{"<u>Attack Speed</u>: 1.5\n<u>Build Cost</u>:   40\n\n<color=red><size=125%>Price: "
             "250",
             "Attack Speed{u}|: 1.5\nBuild Cost{u}|:   40\n\nPrice: 250{#FF0000FF 125%}", true},
        // Nesting, each kind of tag closing its own.
        Case{"<color=red>a<u>b<size=125%>c</size>d</u>e</color>f",
             "a{#FF0000FF}|b{u #FF0000FF}|c{u #FF0000FF 125%}|d{u #FF0000FF}|e{#FF0000FF}|f", true},
        Case{"<u>a<color=red>b</u>c</color>d", "a{u}|b{u #FF0000FF}|c{#FF0000FF}|d", true},
        Case{"<color=red>a<color=#00FF00>b</color>c</color>d",
             "a{#FF0000FF}|b{#00FF00FF}|c{#FF0000FF}|d", true},
        Case{"<size=40>a<size=50%>b</size>c", "a{40}|b{50%}|c{40}", true},
        // Left open: to the end of the text, across lines.
        Case{"x<u>a\nb", "x|a{u}\nb{u}", true}, Case{"<u>a</u><u>b</u>", "ab{u}", true},
        Case{"<u></u>", "", true},
        // Colours: names in any case, short and long hex with and without alpha, quoted.
        Case{"<color=GREEN>g<color=Orange>o<color=grey>e<color=gray>a",
             "g{#008000FF}|o{#FFA500FF}|ea{#808080FF}", true},
        Case{"<COLOR=white>w<color=black>k<color=yellow>y<color=blue>b",
             "w{#FFFFFFFF}|k{#000000FF}|y{#FFFF00FF}|b{#0000FFFF}", true},
        Case{"<color=#FF0000AA>a<color=#0f0>b<color=#f008>c<color=\"red\">d",
             "a{#FF0000AA}|b{#00FF00FF}|c{#FF000088}|d{#FF0000FF}", true},
        Case{"<size=12.5>a<size=40px>b<size=80%>c", "a{12.5}|b{40}|c{80%}", true},
        // Unknown and malformed tags are text as written, and the words around them stay.
        Case{"<b>bold</b> <i>x</i>", "<b>bold</b> <i>x</i>", false}, Case{"<b", "<b", false},
        Case{"a < b", "a < b", false}, Case{"<", "<", false}, Case{"<>", "<>", false},
        Case{"<u", "<u", false}, Case{"</u>x", "</u>x", false},
        Case{"<colour=red>x", "<colour=red>x", false},
        Case{"<color=x>y</color>", "<color=x>y</color>", false},
        Case{"<color=#12345>a<color=#GG0000>b<color=>c<color=#>d",
             "<color=#12345>a<color=#GG0000>b<color=>c<color=#>d", false},
        Case{"<size=>a<size=abc>b<size=-5>c<size=0>d<size=5%%>e<size= 40>f",
             "<size=>a<size=abc>b<size=-5>c<size=0>d<size=5%%>e<size= 40>f", false},
        Case{"<u\n>x", "<u\n>x", false}, Case{"<<u>x", "<|x{u}", true},
        Case{"<u>a</u></u>", "a{u}|</u>", true}));

TEST(TextMarkup, ALineIsAsTallWithoutTextAsTheSizeAtItsEnd) {
    // Four lines result. The size is still 200% at the end of the first two, is closed on the
    // third, which falls back to the default, and is 50% on the last, although that line holds
    // nothing but the tag.
    const TextMarkup markup("<size=200%>a\n\n</size>b\n<size=50%>");
    ASSERT_EQ(markup.lines().size(), 4u);
    EXPECT_EQ(markup.lines()[0].size, (TextMarkup::Size{2.0f, false}));
    EXPECT_EQ(markup.lines()[1].size, (TextMarkup::Size{2.0f, false}));
    EXPECT_TRUE(markup.lines()[1].runs.empty());
    EXPECT_EQ(markup.lines()[2].size, TextMarkup::Size{});
    EXPECT_EQ(markup.lines()[3].size, (TextMarkup::Size{0.5f, false}));
    EXPECT_TRUE(markup.lines()[3].runs.empty());
    // A relative size multiplies the base, so 1.25 of 20 is 25, while an absolute 40 ignores the
    // base.
    EXPECT_EQ(TextMarkup::Size{}.Of(20.0f), 20.0f);
    EXPECT_EQ((TextMarkup::Size{1.25f, false}.Of(20.0f)), 25.0f);
    EXPECT_EQ((TextMarkup::Size{40.0f, true}.Of(20.0f)), 40.0f);
}

TEST(TextMarkup, PlainTextLeavesOutTagsOnly) {
    EXPECT_EQ(TextMarkup::PlainText("<u>Attack Range</u>: 12\n\n<color=red><size=125%>Price: 250"),
              "Attack Range: 12\n\nPrice: 250");
    // The bold tags and the lone less-than sign are not recognised markup and stay; the colour tag
    // goes although it is never closed.
    EXPECT_EQ(TextMarkup::PlainText("<b>5 < 6</b> <color=red>ok"), "<b>5 < 6</b> ok");
    // Multi-byte characters around a tag must come through whole.
    EXPECT_EQ(TextMarkup::PlainText("开始 <u>Lanekeep</u>"), "开始 Lanekeep");
}

}  // namespace
}  // namespace lk
