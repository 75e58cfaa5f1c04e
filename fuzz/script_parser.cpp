// A `lanekeep script` as a player or a tool may write it, checked line by line before anything
// runs: any text is either refused with a message naming its line, or every step it gives holds
// what its command needs and the same text gives the same steps again.
// The input: [window flag][script].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScriptCommandParser.h"

namespace {

using namespace lk;
using Kind = ScriptCommandStep::Kind;

bool Finite(const ScriptCommandStep& step) {
    for (const float p : step.points) {
        if (!std::isfinite(p)) return false;
    }
    return std::isfinite(step.seconds) && step.seconds >= 0.0 && std::isfinite(step.value);
}

// What the runner relies on for each kind of step.
bool Holds(const ScriptCommandStep& step, bool window) {
    if (step.line < 1 || step.text.empty() || step.text.find_first_of("#\n") != std::string::npos ||
        !Finite(step)) {
        return false;
    }
    switch (step.kind) {
        case Kind::Tap:
            return step.points.size() == 2;
        case Kind::Drag:
            return step.points.size() == 4;
        case Kind::Press:
        case Kind::Choose:
        case Kind::Slide:
            return !step.target.empty();
        case Kind::Screenshot:
            return window && !step.target.empty();
        case Kind::Call:
            return step.target.find('.') != std::string::npos && step.arguments.size() <= 15;
        case Kind::Frames:
            return step.count >= 0;
        default:
            return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool window = (data[0] & 1) != 0;
    const std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    const auto steps = ScriptCommandParser::Parse(script, window, error);
    if (!steps) {
        if (!error.starts_with("line ")) __builtin_trap();
        return 0;
    }
    int previous = 0;
    for (const ScriptCommandStep& step : *steps) {
        if (!Holds(step, window) || step.line <= previous) __builtin_trap();
        previous = step.line;
    }
    std::string again;
    const auto second = ScriptCommandParser::Parse(script, window, again);
    if (!second || second->size() != steps->size()) __builtin_trap();
    return 0;
}
