#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace lk {

// An edge of effectColor drawn around the graphic on the same object, offset by
// effectDistance canvas units. Switched on and off through the component's enabled flag.
class Outline : public Behaviour<Outline> {
  public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
};

}  // namespace lk
