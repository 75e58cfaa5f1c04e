#pragma once

#include <functional>

namespace lk {

class WalkableSurface;

// Builds the navigation mesh of one surface from the walkable rectangles it collected (world
// space). The battle scene supplies it; without one the map is complete but has no mesh, which
// is what the tools and most tests want.
using NavSurfaceBaker = std::function<void(const WalkableSurface& surface)>;

}  // namespace lk
