#include "platform/math/NumberText.h"

#include <charconv>
#include <system_error>

namespace lk {

std::string NumberText::Shortest(float value) {
    // Fixed notation: a big stat prints as 1000000, never as 1e+06.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc{}) return std::to_string(value);
    return std::string(buffer, end);
}

}  // namespace lk
