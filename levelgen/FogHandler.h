#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// Keeps the fog around the map breathing for the rest of the battle: it swells and shrinks by a
// cell's width, and ten seconds later starts bobbing up and down by one unit.
class FogHandler : public Behaviour<FogHandler> {
  public:
    void Start() override;
};

}  // namespace lk
