#pragma once

#include "data/ModelLook.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/visual/MeshShape.h"

namespace lk {

class GameObject;

// Turns a kind's look from content into a model: one child per primitive, named "Look0",
// "Look1" ..., so the model scales and turns with its object.
class ModelBuilder {
  public:
    struct Bounds {
        Vector3 centre;
        Vector3 size;
    };

    static void AddLook(GameObject& object, const ModelLook& look);
    static void AddPart(GameObject& object, const ModelLook::Part& part, int index);
    // The box around every part, in the object's own space.
    static Bounds BoundsOf(const ModelLook& look);
    // The height of the model's highest point.
    static float Top(const ModelLook& look);
    static Color ColourOf(Color32 colour) { return colour; }
    // The engine primitive that draws a content shape.
    static MeshShape::Kind KindOf(ModelLook::Shape shape);
};

}  // namespace lk
