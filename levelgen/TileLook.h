#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace lk {

// How a tile, the tower or a fog sprite looks: a few flat-shaded primitives in the object's own
// space. The front end draws them; the generator only ever changes their colour.
class TileLook : public Behaviour<TileLook> {
  public:
    struct Part {
        std::string shape;  // "box", "cylinder", "sphere", "cone" or "sprite"
        Color colour;
        Vector3 centre;
        Vector3 size{1.0f, 1.0f, 1.0f};
    };

    std::vector<Part> parts;

    void Tint(Color colour) {
        for (Part& part : parts)
            part.colour = colour;
    }
};

}  // namespace lk
