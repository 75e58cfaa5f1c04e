#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace lk {

// A flat picture in the world (fog, markers, status icons). The front end makes the picture from
// its name and tints it with color, alpha included.
class SpriteRenderer : public Behaviour<SpriteRenderer> {
  public:
    std::string sprite;
    Color color = Color::white();
    Vector2 size = Vector2(1.0f, 1.0f);  // world units in the object's x and y
    int sortingOrder = 0;                // higher draws later (on top)
    bool flipX = false;
};

}  // namespace lk
