#pragma once

#include <variant>

#include "platform/physics/Box.h"
#include "platform/physics/Capsule.h"
#include "platform/physics/Sphere.h"

namespace lk {

// Any world-space collider shape. Scale is already applied by whoever builds the shape.
using ColliderShape = std::variant<Sphere, Capsule, Box>;

}  // namespace lk
