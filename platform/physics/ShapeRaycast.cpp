#include "platform/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lk {
namespace {

float Get(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace

std::optional<ShapeHit> ShapeRaycast::Cast(Vector3 origin, Vector3 direction, const Sphere& s) {
    const Vector3 m = origin - s.center;
    const float r2 = s.radius * s.radius;
    if (m.sqrMagnitude() < r2) return std::nullopt;  // starts inside
    const float b = Vector3::Dot(m, direction);
    if (b > 0.0f) return std::nullopt;  // outside and pointing away
    // The miss distance is taken from the closest point itself rather than from b * b - c,
    // which loses the digits that matter when the camera is far from a small sphere.
    const float perpendicular2 = (m - direction * b).sqrMagnitude();
    if (perpendicular2 > r2) return std::nullopt;
    const float t = std::max(0.0f, -b - std::sqrt(r2 - perpendicular2));
    const Vector3 point = origin + direction * t;
    return ShapeHit{t, (point - s.center).normalized()};
}

std::optional<ShapeHit> ShapeRaycast::Cast(Vector3 origin, Vector3 direction, const Capsule& c) {
    const float lowY = c.center.y - c.halfSegment(), highY = c.center.y + c.halfSegment();
    const Vector3 axisPoint{c.center.x, std::clamp(origin.y, lowY, highY), c.center.z};
    if ((origin - axisPoint).sqrMagnitude() < c.radius * c.radius) return std::nullopt;

    // The first entry into the capsule is the first entry into its side or into a cap; the
    // flat ends of the straight part lie inside the caps.
    std::optional<ShapeHit> best;
    const float mx = origin.x - c.center.x, mz = origin.z - c.center.z;
    const float a = direction.x * direction.x + direction.z * direction.z;
    if (a > 1e-12f) {
        const float b = mx * direction.x + mz * direction.z;
        const float k = mx * mx + mz * mz - c.radius * c.radius;
        const float disc = b * b - a * k;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = origin.y + direction.y * t;
            if (t >= 0.0f && y >= lowY && y <= highY) {
                const Vector3 point = origin + direction * t;
                best = ShapeHit{
                    t, Vector3{point.x - c.center.x, 0.0f, point.z - c.center.z}.normalized()};
            }
        }
    }
    for (const float capY : {lowY, highY}) {
        const auto cap = Cast(origin, direction, Sphere{{c.center.x, capY, c.center.z}, c.radius});
        if (cap && (!best || cap->distance < best->distance)) best = cap;
    }
    return best;
}

std::optional<ShapeHit> ShapeRaycast::Cast(Vector3 origin, Vector3 direction, const Box& b) {
    const auto& axes = b.axes();
    const Vector3 m = origin - b.center;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float o = Vector3::Dot(m, axes[k]);
        const float d = Vector3::Dot(direction, axes[k]);
        const float h = Get(b.halfExtents, k);
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > h) return std::nullopt;  // parallel to and outside this slab
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        float sign = -1.0f;  // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = k;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    // enterAxis < 0 only for a degenerate box the ray runs inside of.
    if (enterAxis < 0 || enter < 0.0f) return std::nullopt;  // behind, or starts inside
    return ShapeHit{enter, axes[enterAxis] * enterSign};
}

std::optional<ShapeHit> ShapeRaycast::Cast(Vector3 origin, Vector3 direction,
                                           const ColliderShape& shape) {
    return std::visit([&](const auto& s) { return Cast(origin, direction, s); }, shape);
}

}  // namespace lk
