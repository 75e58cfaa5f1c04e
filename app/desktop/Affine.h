#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

// A local-to-world map (rotation, scale and position, also skewed by non-uniform scales up a
// hierarchy), built once per object so that every vertex costs three multiply-adds and not a
// walk up the transform chain.
struct Affine {
    Vector3 x{1.0f, 0.0f, 0.0f};  // images of the local axes
    Vector3 y{0.0f, 1.0f, 0.0f};
    Vector3 z{0.0f, 0.0f, 1.0f};
    Vector3 t;

    static Affine Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
        return {rotation * Vector3{scale.x, 0.0f, 0.0f}, rotation * Vector3{0.0f, scale.y, 0.0f},
                rotation * Vector3{0.0f, 0.0f, scale.z}, position};
    }
    Vector3 Linear(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 Apply(Vector3 p) const { return t + Linear(p); }
    bool operator==(const Affine&) const = default;
    // This map after `inner` (inner first).
    Affine Then(const Affine& inner) const {
        return {Linear(inner.x), Linear(inner.y), Linear(inner.z), Apply(inner.t)};
    }
};

}  // namespace lk
