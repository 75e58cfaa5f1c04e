#include "platform/physics/Overlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lk {
namespace {

using Axes = std::array<Vector3, 3>;

// Coordinates of a world point or direction in the box's own frame.
Vector3 ToLocalDirection(const Axes& axes, Vector3 v) {
    return {Vector3::Dot(v, axes[0]), Vector3::Dot(v, axes[1]), Vector3::Dot(v, axes[2])};
}

float Get(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

float Excess(float coordinate, float half) {
    const float e = std::fabs(coordinate) - half;
    return e > 0.0f ? e : 0.0f;
}

// Squared distance of a local point to the box [-h, h].
float SqrDistanceLocal(Vector3 p, Vector3 h) {
    const float ex = Excess(p.x, h.x), ey = Excess(p.y, h.y), ez = Excess(p.z, h.z);
    return ex * ex + ey * ey + ez * ez;
}

// The squared distance from p + d t to the box is convex and piecewise quadratic in t, with
// pieces changing where a coordinate crosses a face plane. On each piece the minimum has a
// closed form, so the minimum over [0, 1] is found exactly from at most seven pieces.
float SqrDistanceSegmentLocal(Vector3 p, Vector3 d, Vector3 h) {
    std::array<float, 8> breaks{};
    int count = 0;
    breaks[count++] = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float dk = Get(d, k);
        if (dk == 0.0f) continue;
        for (const float face : {-Get(h, k), Get(h, k)}) {
            const float t = (face - Get(p, k)) / dk;
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    breaks[count++] = 1.0f;
    for (int i = 1; i < count; ++i)  // a handful of values: insertion sort
        for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j)
            std::swap(breaks[j], breaks[j - 1]);

    float best = SqrDistanceLocal(p, h);
    for (int i = 0; i + 1 < count; ++i) {
        const float lo = breaks[i], hi = breaks[i + 1];
        const float mid = 0.5f * (lo + hi);
        // On this piece each axis is either inside its slab or outside on a fixed side.
        float num = 0.0f, den = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float pk = Get(p, k), dk = Get(d, k), hk = Get(h, k);
            const float at = pk + dk * mid;
            if (at > hk) {
                num += (pk - hk) * dk;
                den += dk * dk;
            } else if (at < -hk) {
                num += (pk + hk) * dk;
                den += dk * dk;
            }
        }
        const float t = den > 0.0f ? std::clamp(-num / den, lo, hi) : mid;
        best = std::min(best, SqrDistanceLocal(p + d * t, h));
        if (best == 0.0f) break;
    }
    return std::min(best, SqrDistanceLocal(p + d, h));
}

}  // namespace

bool Overlap::Test(const Sphere& a, const Sphere& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
}

bool Overlap::Test(const Sphere& a, const Capsule& b) {
    const float y =
        std::clamp(a.center.y, b.center.y - b.halfSegment(), b.center.y + b.halfSegment());
    const Vector3 closest{b.center.x, y, b.center.z};
    const float r = a.radius + b.radius;
    return (a.center - closest).sqrMagnitude() <= r * r;
}

bool Overlap::Test(const Capsule& a, const Capsule& b) {
    // Both segments are vertical: their distance splits into a horizontal part and the gap
    // between their height ranges.
    const float dx = a.center.x - b.center.x, dz = a.center.z - b.center.z;
    const float gap =
        std::max({0.0f, (b.center.y - b.halfSegment()) - (a.center.y + a.halfSegment()),
                  (a.center.y - a.halfSegment()) - (b.center.y + b.halfSegment())});
    const float r = a.radius + b.radius;
    return dx * dx + dz * dz + gap * gap <= r * r;
}

float Overlap::SqrDistance(Vector3 point, const Box& box) {
    const Axes& axes = box.axes();
    return SqrDistanceLocal(ToLocalDirection(axes, point - box.center), box.halfExtents);
}

float Overlap::SqrDistanceSegment(Vector3 p, Vector3 d, const Box& box) {
    const Axes& axes = box.axes();
    return SqrDistanceSegmentLocal(ToLocalDirection(axes, p - box.center),
                                   ToLocalDirection(axes, d), box.halfExtents);
}

bool Overlap::Test(const Sphere& a, const Box& b) {
    return SqrDistance(a.center, b) <= a.radius * a.radius;
}

bool Overlap::Test(const Capsule& a, const Box& b) {
    const Vector3 segment{0.0f, 2.0f * a.halfSegment(), 0.0f};
    return SqrDistanceSegment(a.bottom(), segment, b) <= a.radius * a.radius;
}

bool Overlap::Test(const Box& a, const Box& b) {
    // Separating axis test over the 15 candidate axes. The small epsilon keeps the cross
    // products of nearly parallel edges from producing a false separation.
    constexpr float kParallelEpsilon = 1e-6f;
    const Axes &A = a.axes(), &B = b.axes();
    const float ha[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float hb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A[i], B[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kParallelEpsilon;
        }
    }
    const Vector3 tw = b.center - a.center;
    const float t[3] = {Vector3::Dot(tw, A[0]), Vector3::Dot(tw, A[1]), Vector3::Dot(tw, A[2])};

    for (int i = 0; i < 3; ++i) {
        const float rb = hb[0] * AbsR[i][0] + hb[1] * AbsR[i][1] + hb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * AbsR[0][j] + ha[1] * AbsR[1][j] + ha[2] * AbsR[2][j];
        const float tb = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tb) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * AbsR[i2][j] + ha[i2] * AbsR[i1][j];
            const float rb = hb[j1] * AbsR[i][j2] + hb[j2] * AbsR[i][j1];
            const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool Overlap::Test(const ColliderShape& a, const ColliderShape& b) {
    return std::visit([](const auto& x, const auto& y) { return Test(x, y); }, a, b);
}

}  // namespace lk
