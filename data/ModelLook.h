#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace lk {

// How a kind looks: a few flat-shaded primitives in the kind's local space. The scene builder
// turns this into the template's model; the game rules never read it.
struct ModelLook {
    enum class Shape { Box, Cylinder, Sphere, Cone };
    struct Part {
        Shape shape = Shape::Box;
        Color32 color{255, 255, 255, 255};
        Vector3 size{1.0f, 1.0f, 1.0f};
        Vector3 offset{};
    };

    // The template's uniform local scale (monsters size their agent and health bar by it).
    float scale = 1.0f;
    std::vector<Part> parts;

    static std::string_view Name(Shape shape);
    static std::optional<Shape> ParseShape(std::string_view text);
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color32> ParseColor(std::string_view text);
};

}  // namespace lk
