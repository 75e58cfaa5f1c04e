/*
 * Holds the portable number writer and reader to what std::to_chars and std::from_chars do. Each
 * value goes through both implementations and the results must agree, first for chosen edge cases
 * and then for random bit patterns. The generators have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "platform/math/DecimalText.h"

namespace lk {
namespace {

// The longest texts come from tiny doubles in fixed form, with more than 320 places after the
// point, which 400 characters can hold. to_chars writes no terminating zero, so the string is cut
// at the returned pointer.
template <class T>
std::string LibraryText(T value, bool fixed) {
    char buffer[400];
    const auto result =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The failure message shows the value in hexadecimal, which names the exact number where a rounded
// decimal could fit several neighbours. ASSERT leaves only this helper, so the caller goes on with
// its next value.
template <class T>
void ExpectSameAsLibrary(T value) {
    for (const bool fixed : {false, true})
        ASSERT_EQ(DecimalText::ShortestPortable(value, fixed), LibraryText(value, fixed))
            << std::hexfloat << value << (fixed ? " fixed" : "");
}

TEST(DecimalText, PortableTextMatchesToCharsAtTheEdges) {
    // From 16777216, which is 2 to the 24th, floats lie two apart, so the next one is 16777218.
    // The powers of ten lie around the sizes where the shortest text switches between plain and
    // exponent form.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            0.12f,
                            2.0f,
                            1.0e6f,
                            1.0e7f,
                            123456.7f,
                            1.0e-5f,
                            1.0e-4f,
                            0.001f,
                            1.5e-7f,
                            16777216.0f,
                            16777218.0f,
                            3.0e10f,
                            1.0e20f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -1.25f,
                            99999.99f};
    for (const float value : floats)
        ExpectSameAsLibrary(value);
    // 0.1 + 0.2 needs 17 digits, 0.30000000000000004, to stay distinct from 0.3. 9007199254740993
    // is 2 to the 53rd plus one, which no double can hold, so the literal already rounds to
    // ...992.
    const double doubles[] = {0.0,
                              0.3,
                              0.1 + 0.2,
                              1.5,
                              2.0,
                              1.0e15,
                              1.0e16,
                              1.0e17,
                              1.0e21,
                              1.0e22,
                              1.0e23,
                              9007199254740993.0,
                              123456789012345680000.0,
                              5.0e-324,
                              std::numeric_limits<double>::max(),
                              1.0e-7,
                              -0.07};
    for (const double value : doubles)
        ExpectSameAsLibrary(value);
}

TEST(DecimalText, PortableTextMatchesToCharsOnRandomBitPatterns) {
    std::mt19937_64 bits(20261225);
    for (int i = 0; i < 40000; ++i) {
        // Random bits reach all exponents, subnormals included, which random values from a range
        // would hardly do. NaN is left out, while infinities stay in.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (!std::isnan(f)) ExpectSameAsLibrary(f);
        const double d = std::bit_cast<double>(bits());
        if (!std::isnan(d)) ExpectSameAsLibrary(d);
    }
    // The values the game prints: stats kept at two decimals, times and positions.
    for (int hundredths = -100000; hundredths <= 100000; hundredths += 7) {
        // The step of 7 shares no factor with 100, so every two-decimal ending comes up. Dividing
        // in each type gives the float and the double nearest to the same decimal.
        ExpectSameAsLibrary(static_cast<float>(hundredths) / 100.0f);
        ExpectSameAsLibrary(static_cast<double>(hundredths) / 100.0);
    }
}

// Both results start at -7 because from_chars leaves its output alone when it fails. For text such
// as "-" or "1e400", equal values therefore also show that the portable parser wrote nothing.
template <class T>
void ExpectSameParse(std::string_view text) {
    T library = T(-7);
    T portable = T(-7);
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), library);
    const auto actual =
        DecimalText::ParsePortable(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(actual.ptr - text.data(), expected.ptr - text.data()) << text;
    EXPECT_EQ(actual.ec, expected.ec) << text;
    // NaN is unequal even to itself, so it needs its own check.
    if (std::isnan(library))
        EXPECT_TRUE(std::isnan(portable)) << text;
    else
        EXPECT_EQ(portable, library) << text;
}

TEST(DecimalText, PortableParseReadsWhatFromCharsReads) {
    // Parsing stops at the first character that does not fit: "1e" reads 1 and leaves the e,
    // "0x10" reads only 0, and "infinit" reads inf. A leading plus or space is refused.
    // 3.4028236e38 is too large for a float but an ordinary double, which is why each text is
    // tried in both types.
    const std::string_view texts[] = {
        "0",      "12.5",         "-0.25",     ".5",
        "5.",     "1e3",          "1E-3",      "2.5e+10",
        "1e",     "1e+",          "7x",        "0x10",
        "+1",     " 1",           "",          "-",
        ".",      "inf",          "-Infinity", "infinit",
        "nan",    "nan(12)",      "nan(",      "1e400",
        "1e-400", "3.4028236e38", "1e-45",     "0.1000000000000000055511151231257827",
        "00012",  "1.5.2",        "12px",      "125%"};
    for (const auto text : texts) {
        ExpectSameParse<float>(text);
        ExpectSameParse<double>(text);
    }
    // What the shortest text gives reads back as the same number.
    std::mt19937_64 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(bits());
        if (std::isnan(d)) continue;
        const std::string text = DecimalText::ShortestPortable(d);
        ExpectSameParse<double>(text);
    }
}

}  // namespace
}  // namespace lk
