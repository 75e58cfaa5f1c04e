#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace lk {

class Collider;
class Transform;

// What a ray cast through Physics hit: the nearest point on a collider and which one.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Transform> transform;
};

}  // namespace lk
