/*
 * Builds triangle lists for simple shapes around the origin. Append halves the size and picks a
 * builder: boxes and flat shapes come from Quad, while cylinders, cones, spheres and capsules are
 * profiles that Lathe turns around the y axis. Triangles are added to the end of the caller's
 * list, which is never cleared, so several shapes can share one list.
 */
#include "app/desktop/ShapeMesher.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace lk {

namespace {
using Tri = ShapeMesher::Triangle;

// The corners must go around the rim in order and lie in one plane, because the face is split
// along the diagonal from a to c.
void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, std::vector<Tri>& out) {
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

// Takes half sizes. Corners 0 to 3 lie on the -z side and 4 to 7 behind them on +z. All six faces
// wind alike: the cross product (b - a) x (c - a) points into the box, so reordering the corners
// of one face would turn it against the rest.
void Box(Vector3 h, std::vector<Tri>& out) {
    const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                          {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                          {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    Quad(p[0], p[1], p[2], p[3], out);  // -z
    Quad(p[5], p[4], p[7], p[6], out);  // +z
    Quad(p[4], p[0], p[3], p[7], out);  // -x
    Quad(p[1], p[5], p[6], p[2], out);  // +x
    Quad(p[3], p[2], p[6], p[7], out);  // +y
    Quad(p[4], p[5], p[1], p[0], out);  // -y
}

Vector3 Ring(float angle, float rx, float rz, float y) {
    return {std::cos(angle) * rx, y, std::sin(angle) * rz};
}

// A solid of revolution from a profile of (radius share, y) points, bottom to top; a radius of
// zero closes the shape to a point.
void Lathe(const std::vector<std::pair<float, float>>& profile, float rx, float rz, int segments,
           std::vector<Tri>& out) {
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const auto [r0, y0] = profile[k];
        const auto [r1, y1] = profile[k + 1];
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i);
            const float a1 = a0 + step;
            const Vector3 p00 = Ring(a0, rx * r0, rz * r0, y0);
            const Vector3 p01 = Ring(a1, rx * r0, rz * r0, y0);
            const Vector3 p10 = Ring(a0, rx * r1, rz * r1, y1);
            const Vector3 p11 = Ring(a1, rx * r1, rz * r1, y1);
            // Where a ring has shrunk to a point, two corners of one triangle coincide, so that
            // triangle is left out. A cone with 8 segments thus gets 8 wall triangles, a cylinder
            // 16.
            if (r0 > 0.0f) out.push_back({p00, p01, p11});
            if (r1 > 0.0f) out.push_back({p00, p11, p10});
        }
    }
    // Flat caps where the profile ends on a rim.
    const auto cap = [&](float r, float y) {
        // An end that is already a point needs no cap. The test is exact, so a radius meant to be
        // zero must be exactly zero.
        if (r <= 0.0f) return;
        const Vector3 centre{0.0f, y, 0.0f};
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i);
            out.push_back(
                {centre, Ring(a0, rx * r, rz * r, y), Ring(a0 + step, rx * r, rz * r, y)});
        }
    };
    cap(profile.front().first, profile.front().second);
    cap(profile.back().first, profile.back().second);
}

// Points along an arc from fromAngle to toAngle, where -pi/2 is the bottom pole and 0 the equator.
// The radius is a share of the full width and y a real height; rings must be at least 1, as it
// divides.
std::vector<std::pair<float, float>> SphereProfile(int rings, float radiusY, float centreY,
                                                   float fromAngle, float toAngle) {
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a =
            fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(rings);
        const float r = std::cos(a);
        // In floats cos(pi/2) is a tiny non-zero number; snapping it to 0 lets Lathe treat the
        // pole as a point, with no sliver triangles and no cap.
        profile.emplace_back(std::abs(r) < 1e-4f ? 0.0f : r, centreY + std::sin(a) * radiusY);
    }
    return profile;
}
}  // namespace

void ShapeMesher::Append(MeshShape::Kind kind, Vector3 size, int segments, std::vector<Tri>& out) {
    // Fewer than three segments enclose nothing, and zero would divide by zero in Lathe.
    segments = std::clamp(segments, 3, 64);
    const Vector3 h = size * 0.5f;
    const float halfPi = Mathf::PI * 0.5f;
    switch (kind) {
        case MeshShape::Kind::Box:
            Box(h, out);
            return;
        case MeshShape::Kind::Cylinder:
            Lathe({{1.0f, -h.y}, {1.0f, h.y}}, h.x, h.z, segments, out);
            return;
        case MeshShape::Kind::Cone:
            Lathe({{1.0f, -h.y}, {0.0f, h.y}}, h.x, h.z, segments, out);
            return;
        case MeshShape::Kind::Sphere:
            Lathe(SphereProfile(std::max(2, segments / 2), h.y, 0.0f, -halfPi, halfPi), h.x, h.z,
                  segments, out);
            return;
        case MeshShape::Kind::Capsule: {
            // Round ends of the smaller horizontal radius, as tall as the shape allows.
            const float r = std::min(std::max(h.x, h.z), h.y);
            const int rings = std::max(2, segments / 4);
            // r is the larger horizontal half size, held to half the height. Size (1, 2, 1) gives
            // r 0.5 and end centres at y -0.5 and 0.5; the gap between the two half profiles
            // becomes the straight wall. When the height is no more than the width, both centres
            // meet at 0 and the wall has no height.
            auto profile = SphereProfile(rings, r, -h.y + r, -halfPi, 0.0f);
            const auto top = SphereProfile(rings, r, h.y - r, 0.0f, halfPi);
            profile.insert(profile.end(), top.begin(), top.end());
            Lathe(profile, h.x, h.z, segments, out);
            return;
        }
        case MeshShape::Kind::Plane:
            // The same corner order as the +y face of Box; the Quad case below matches its -z
            // face.
            Quad({-h.x, 0.0f, -h.z}, {h.x, 0.0f, -h.z}, {h.x, 0.0f, h.z}, {-h.x, 0.0f, h.z}, out);
            return;
        case MeshShape::Kind::Quad:
            Quad({-h.x, -h.y, 0.0f}, {h.x, -h.y, 0.0f}, {h.x, h.y, 0.0f}, {-h.x, h.y, 0.0f}, out);
            return;
    }
}

}  // namespace lk
