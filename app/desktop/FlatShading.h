#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace lk {

// One sun for the whole world, high over the left shoulder of the battle camera (which looks
// from the -x, +z side): tops are brightest, west faces a little darker, north faces darkest,
// so the low-poly shapes read as solids.
struct FlatShading {
    static constexpr float kAmbient = 0.5f;
    static constexpr float kDiffuse = 0.55f;

    static Vector3 towardsLight() { return Vector3{-0.5f, 1.0f, 0.25f}.normalized(); }
    // The colour of a face whose outward normal (unit length) is given; alpha is kept.
    static Color Shade(Color base, Vector3 normal) {
        const float lit = Vector3::Dot(normal, towardsLight());
        const float k = kAmbient + kDiffuse * (lit > 0.0f ? lit : 0.0f);
        const auto clamp = [](float v) { return v > 1.0f ? 1.0f : v; };
        return {clamp(base.r * k), clamp(base.g * k), clamp(base.b * k), base.a};
    }
};

}  // namespace lk
