#include "data/ContentRange.h"

#include <cstdio>

namespace lk {

namespace {
// Shortest text that reads back as the bound: 0.5, 100, 1e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

std::string ContentRange::Bounds() const {
    if (aboveMin) return "above " + Number(min) + " and at most " + Number(max);
    return "from " + Number(min) + " to " + Number(max);
}

}  // namespace lk
