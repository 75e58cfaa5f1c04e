/*
 * Turns the text of a model's look into values: shape names through one table that serves both
 * directions, colours through HexByte, channel by channel. Text that does not fit gives nothing,
 * not a default.
 */
#include "data/ModelLook.h"

#include <charconv>
#include <cstdint>

#include "data/EnumNames.h"

namespace lk {

namespace {
constexpr EnumNames<ModelLook::Shape, 4> kShapes{{{
    {ModelLook::Shape::Box, "box"},
    {ModelLook::Shape::Cylinder, "cylinder"},
    {ModelLook::Shape::Sphere, "sphere"},
    {ModelLook::Shape::Cone, "cone"},
}}};

// The end test refuses a pair such as 1G, where parsing stops after the 1.
std::optional<std::uint8_t> HexByte(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}
}  // namespace

std::string_view ModelLook::Name(Shape shape) {
    return kShapes.Name(shape);
}
std::optional<ModelLook::Shape> ModelLook::ParseShape(std::string_view text) {
    return kShapes.Parse(text);
}

std::optional<Color32> ModelLook::ParseColor(std::string_view text) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 255 for the short form: #FF8000 fills three channels and gives 255, 128, 0,
    // 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const auto byte = HexByte(text.substr(1 + 2 * i, 2));
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace lk
