#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/visual/MeshShape.h"

namespace lk {

// The low-poly primitives as triangles in their own space, centred on the origin and sized as
// MeshShape says (round shapes and the capsule span y from -height/2 to +height/2). Every shape
// but the plane and the quad is convex and closed: the front end culls their back faces and
// orders whole shapes, which is what makes painter's drawing hold without a depth buffer.
class ShapeMesher {
  public:
    struct Triangle {
        Vector3 a, b, c;
    };

    static bool IsSolid(MeshShape::Kind kind) {
        return kind != MeshShape::Kind::Plane && kind != MeshShape::Kind::Quad;
    }
    static void Append(MeshShape::Kind kind, Vector3 size, int segments,
                       std::vector<Triangle>& out);
};

}  // namespace lk
