#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

// One low-poly primitive of a model. A model is a set of these on child objects; the front end
// draws each enabled shape flat-shaded in its object's space (size and offset are local, so the
// object's scale applies on top).
class MeshShape : public Behaviour<MeshShape> {
  public:
    enum class Kind { Box, Cylinder, Sphere, Cone, Capsule, Plane, Quad };

    Kind kind = Kind::Box;
    // Box: edge lengths. Cylinder, cone, capsule: x and z the diameters, y the height (along +y).
    // Sphere: diameters. Plane: x by z, facing +y. Quad: x by y, facing -z (towards a camera
    // behind it).
    Vector3 size = Vector3::one();
    Vector3 offset = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    Color color = Color::white();
    // Sides of round shapes; fewer is cheaper and reads as more faceted.
    int segments = 12;
};

}  // namespace lk
