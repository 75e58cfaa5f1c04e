#pragma once

#include <charconv>
#include <string>

namespace lk {

// The shortest decimal text that reads back as the same number, exactly as std::to_chars
// writes it: the fewest digits, the nearest of them, and (unless fixed notation is asked for)
// exponent form only where it is shorter. Every record and label that prints a float goes
// through here, so that a standard library without floating-point to_chars (the browser
// build's) prints the same characters as the one that has it.
struct DecimalText {
    static std::string Shortest(float value, bool fixed = false);
    static std::string Shortest(double value, bool fixed = false);

    // The same text worked out with printf and strtod alone; what Shortest uses where the
    // library has no floating-point to_chars.
    static std::string ShortestPortable(float value, bool fixed = false);
    static std::string ShortestPortable(double value, bool fixed = false);

    // std::from_chars for a decimal float: no leading space or '+', no hexadecimal; the end of
    // what was read, and result_out_of_range (value untouched) for what no float can hold.
    static std::from_chars_result Parse(const char* first, const char* last, float& value);
    static std::from_chars_result Parse(const char* first, const char* last, double& value);
    static std::from_chars_result ParsePortable(const char* first, const char* last, float& value);
    static std::from_chars_result ParsePortable(const char* first, const char* last, double& value);
};

}  // namespace lk
