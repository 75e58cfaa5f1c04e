/*
 * Prints and parses floating-point numbers with the standard library's to_chars and from_chars
 * where it has them, and with printf and strtod otherwise. The portable printer finds the fewest
 * digits that read back as the same value, lays them out in fixed and scientific form and picks
 * between the two. The portable parser first measures how much of the text from_chars would accept
 * and passes just that part to strtod, which on its own accepts more.
 */
#include "platform/math/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace lk {

namespace {

template <class T>
T ReadBack(const char* text) {
    // A float is read with strtof directly, because reading a double and narrowing it would round
    // twice.
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// Significant digits without a point, and the power of ten of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Tries one more significant digit each time until the text reads back as the value; 0.1f succeeds
// at once with "1e-01", giving digits "1" and exponent -1. At max_digits10 the text is sure to
// read back, so the loop ends there. The value must be finite and positive, which Portable sees
// to.
template <class T>
Digits ShortestDigits(T value) {
    char buffer[64];
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (ReadBack<T>(buffer) == value || precision == std::numeric_limits<T>::max_digits10)
            break;
    }
    Digits result;
    const char* at = buffer;
    // Keeping only digits skips the decimal point, whichever character the locale uses for it.
    for (; *at != 'e'; ++at)
        if (*at >= '0' && *at <= '9') result.digits += *at;
    result.exponent = std::atoi(at + 1);
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Three layouts, by where the point falls: digits "12" with exponent 3 give "1200", "125" with
// exponent 1 gives "12.5", and "12" with exponent -3 gives "0.0012".
std::string FixedForm(const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) return d.digits + std::string(d.exponent - count + 1, '0');
    if (d.exponent >= 0)
        return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

std::string ScientificForm(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

template <class T>
std::string Portable(T value, bool fixed) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    // The sign comes from signbit, not from a comparison with zero, so that -0.0 prints as "-0".
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const T magnitude = std::fabs(value);
    const Digits digits = ShortestDigits(magnitude);
    std::string fixedText = FixedForm(digits);
    const std::string scientific = ScientificForm(digits);
    // A tie goes to fixed form: 10000 and 1e+04 are both five characters, so 10000 stays, while
    // 100000 becomes 1e+05.
    if (!fixed && scientific.size() < fixedText.size()) return sign + scientific;
    // An integer too big for every whole number to have its own value prints as the integer
    // it is, not as its shortest digits padded with zeros (as to_chars does).
    const T wholeLimit = static_cast<T>(1ULL << std::numeric_limits<T>::digits);
    // The limit is 2^24 for float and 2^53 for double. The float 2^30 has the shortest digits
    // 10737418, which padding would turn into 1073741800; this prints 1073741824.
    if (magnitude >= wholeLimit) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
        fixedText = buffer;
    }
    return sign + fixedText;
}

template <class T>
std::string Native(T value, bool fixed) {
#if defined(__cpp_lib_to_chars)
    // Fixed form sets the size: the largest double has 309 digits, and the smallest needs 326
    // characters, mostly zeros.
    char buffer[400];
    const auto [end, error] =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error == std::errc{}) return std::string(buffer, end);
#endif
    return Portable(value, fixed);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Setting bit 0x20 lowers ASCII letters, so the text may be in either case but `word` must be in
// lower case.
bool StartsWithWord(const char* at, const char* last, std::string_view word) {
    if (last - at < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((at[i] | 0x20) != word[i]) return false;
    return true;
}

// The length of the decimal float (or inf / nan) at the start, as from_chars' general
// format reads it; 0 when there is none.
std::size_t NumberLength(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    // The longer word is tried first, since "inf" would match its start and leave "inity" unread.
    if (StartsWithWord(at, last, "infinity")) return at + 8 - first;
    if (StartsWithWord(at, last, "inf")) return at + 3 - first;
    if (StartsWithWord(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last &&
                   (IsDigit(*close) || ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z') ||
                    *close == '_'))
                ++close;
            // The bracketed part counts only when it is closed: "nan(12" has length 3.
            if (close != last && *close == ')') at = close + 1;
        }
        return at - first;
    }
    bool digits = false;
    while (at != last && IsDigit(*at))
        ++at, digits = true;
    if (at != last && *at == '.') {
        ++at;
        while (at != last && IsDigit(*at))
            ++at, digits = true;
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass and "." does not.
    if (!digits) return 0;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        // An exponent without digits is left unread: "12e+" has length 2.
        if (exponent != last && IsDigit(*exponent)) {
            while (exponent != last && IsDigit(*exponent))
                ++exponent;
            at = exponent;
        }
    }
    return at - first;
}

template <class T>
std::from_chars_result PortableParse(const char* first, const char* last, T& value) {
    const std::size_t length = NumberLength(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    // The copy supplies the terminating null that strtod needs and hides what follows: "0x10"
    // measures one character, so it reads as 0, not as hexadecimal 16.
    const std::string text(first, length);
    // strtod sets errno on a range error but does not reset it on success, so an old ERANGE has to
    // be cleared first.
    errno = 0;
    const T read = ReadBack<T>(text.c_str());
    // Too big, or so small that only zero is left of it; a tiny number that keeps some
    // digits as a subnormal is read.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {first + length, std::errc::result_out_of_range};
    value = read;
    return {first + length, std::errc{}};
}

template <class T>
std::from_chars_result NativeParse(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return PortableParse(first, last, value);
#endif
}

}  // namespace

std::from_chars_result DecimalText::Parse(const char* first, const char* last, float& value) {
    return NativeParse(first, last, value);
}
std::from_chars_result DecimalText::Parse(const char* first, const char* last, double& value) {
    return NativeParse(first, last, value);
}
// Skips the library even where it has from_chars, so one build can run both paths.
std::from_chars_result DecimalText::ParsePortable(const char* first, const char* last,
                                                  float& value) {
    return PortableParse(first, last, value);
}
std::from_chars_result DecimalText::ParsePortable(const char* first, const char* last,
                                                  double& value) {
    return PortableParse(first, last, value);
}

std::string DecimalText::Shortest(float value, bool fixed) {
    return Native(value, fixed);
}
std::string DecimalText::Shortest(double value, bool fixed) {
    return Native(value, fixed);
}
std::string DecimalText::ShortestPortable(float value, bool fixed) {
    return Portable(value, fixed);
}
std::string DecimalText::ShortestPortable(double value, bool fixed) {
    return Portable(value, fixed);
}

}  // namespace lk
