/*
 * Translates video modes to and from their names through one table, so both directions agree.
 */
#include "publisher/StandInVideo.h"

#include <array>
#include <utility>

namespace lk {

namespace {
// A new mode needs a row here and a larger array size.
constexpr std::array<std::pair<StandInVideo::Mode, std::string_view>, 5> kNames{{
    {StandInVideo::Mode::Window, "window"},
    {StandInVideo::Mode::Complete, "complete"},
    {StandInVideo::Mode::Skip, "skip"},
    {StandInVideo::Mode::Fail, "fail"},
    {StandInVideo::Mode::Double, "double"},
}};
}  // namespace

std::optional<StandInVideo::Mode> StandInVideo::Parse(std::string_view name) {
    for (const auto& [mode, text] : kNames) {
        if (text == name) return mode;
    }
    // The match is exact and case-sensitive: "Skip" gives no mode.
    return std::nullopt;
}

std::string_view StandInVideo::Name(Mode mode) {
    for (const auto& [m, text] : kNames) {
        if (m == mode) return text;
    }
    return "complete";
}

}  // namespace lk
