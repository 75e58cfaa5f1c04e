/*
 * Builds a model out of a look's primitives and measures the space they fill. AddLook passes the
 * parts on to AddPart, which gives each a child object with its own shape. BoundsOf and Top work
 * from the look alone, so a model can be measured without being built.
 */
#include "scenes/ModelBuilder.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/visual/MeshShape.h"

namespace lk {

void ModelBuilder::AddPart(GameObject& object, const ModelLook::Part& part, int index) {
    GameObject& child = GameObject::Create("Look" + std::to_string(index), &object.transform());
    child.transform().SetLocalPosition(part.offset);
    auto& shape = child.AddComponent<MeshShape>();
    shape.kind = KindOf(part.shape);
    shape.size = part.size;
    shape.color = ColourOf(part.color);
}

void ModelBuilder::AddLook(GameObject& object, const ModelLook& look) {
    int index = 0;
    for (const ModelLook::Part& part : look.parts)
        AddPart(object, part, index++);
}

ModelBuilder::Bounds ModelBuilder::BoundsOf(const ModelLook& look) {
    // A look without parts counts as a unit box standing on the origin, so Top returns 0.5 + 0.5 =
    // 1 for it.
    if (look.parts.empty()) return {{0.0f, 0.5f, 0.0f}, Vector3::one()};
    // Starting from the first part, not from zero, keeps the origin out of the box when no part
    // reaches it.
    Vector3 lo = look.parts.front().offset - look.parts.front().size * 0.5f;
    Vector3 hi = look.parts.front().offset + look.parts.front().size * 0.5f;
    for (const ModelLook::Part& part : look.parts) {
        const Vector3 a = part.offset - part.size * 0.5f;
        const Vector3 b = part.offset + part.size * 0.5f;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

float ModelBuilder::Top(const ModelLook& look) {
    const Bounds bounds = BoundsOf(look);
    return bounds.centre.y + bounds.size.y * 0.5f;
}

MeshShape::Kind ModelBuilder::KindOf(ModelLook::Shape shape) {
    switch (shape) {
        case ModelLook::Shape::Cylinder:
            return MeshShape::Kind::Cylinder;
        case ModelLook::Shape::Sphere:
            return MeshShape::Kind::Sphere;
        case ModelLook::Shape::Cone:
            return MeshShape::Kind::Cone;
        case ModelLook::Shape::Box:
            // Box leaves the switch for the return below, which also catches a value outside the
            // enum.
            break;
    }
    return MeshShape::Kind::Box;
}

}  // namespace lk
