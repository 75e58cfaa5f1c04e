#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace lk {

// The battle's small pictures that nobody has to draw: each name (coin, pause, cross, the mode
// buttons' rope, turret and hero, the unknown-wave mark, rating marks...) is a few flat shapes
// in a unit square, origin top left with y down, that the painter scales into the picture's
// square and tints by the image's colour.
class SymbolShapes {
  public:
    struct Shape {
        enum class Kind { Polygon, Ring };
        Kind kind = Kind::Polygon;
        // A polygon is filled as a fan from its first point, so a concave outline starts at a
        // point that sees all of it (a star's centre).
        std::vector<Vector2> points;
        // A ring (or, with inner 0, a disc or a slice of one): angles in degrees,
        // counter-clockwise from the right as seen on the screen.
        Vector2 centre;
        float inner = 0.0f;
        float outer = 0.0f;
        float fromDegrees = 0.0f;
        float sweepDegrees = 360.0f;
        Color color;
    };
    using Symbol = std::vector<Shape>;

    // The symbol of a picture name, or nothing for a name that is no symbol.
    static const Symbol* Find(std::string_view name);
    // Marks on the ground are drawn in their sprite's plane (lying down, facing up) instead of
    // facing the camera.
    static bool LiesFlat(std::string_view name);
};

}  // namespace lk
