#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace lk {

// A strip through a list of points whose width runs from startWidth to endWidth (the rope).
class LineRenderer : public Behaviour<LineRenderer> {
  public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Points are world positions; otherwise they are in the object's space.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; extra points are dropped.
    void SetPositionCount(int count) {
        positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }
    // Out-of-range indices are ignored, as a strip of fewer points simply has no such point.
    void SetPosition(int index, Vector3 position) {
        if (index >= 0 && index < positionCount())
            positions[static_cast<std::size_t>(index)] = position;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)]
                                                     : Vector3::zero();
    }
    // Width at t in [0, 1] along the line.
    float WidthAt(float t) const { return startWidth + (endWidth - startWidth) * t; }
};

}  // namespace lk
