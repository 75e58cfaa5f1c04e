#pragma once

#include <string>

#include "platform/physics/ColliderShape.h"

namespace lk {

// Catches shapes the physics cannot reason about before they reach the broad phase.
struct ShapeValidator {
    // Empty when the shape is usable, otherwise what is wrong with it.
    static std::string Problem(const ColliderShape& shape);
    // The same answer without the words, for the shapes remade every step.
    static bool Usable(const ColliderShape& shape);
};

}  // namespace lk
