/*
 * Gathers walkable ground as a flat triangle soup plus, where possible, a parallel list of flat
 * rectangles. Triangles, quads, rectangles and meshes all end in AddWalkableTriangle, which drops
 * non-finite corners, turns the triangle face up and stores it through AddVertex, where the bounds
 * grow. AddTriangle, AddQuad and AddMesh also clear onlyRectangles_, so the rectangle list
 * describes the whole ground only while that flag is true. Clear starts everything over.
 */
#include "platform/navigation/NavMeshBuildInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Debug.h"

namespace lk {

namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The flag stays down until Clear, even if the triangle is then refused for a non-finite corner.
void NavMeshBuildInput::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    onlyRectangles_ = false;
    AddWalkableTriangle(a, b, c);
}

void NavMeshBuildInput::AddWalkableTriangle(Vector3 a, Vector3 b, Vector3 c) {
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) {
        Debug::LogError("NavMeshBuildInput: triangle with a non-finite corner ignored");
        return;
    }
    // Recast keeps a triangle whose normal (b - a) x (c - a) points up.
    if (Vector3::Cross(b - a, c - a).y < 0.0f) std::swap(b, c);
    // Corners are not shared between triangles: each adds three vertices, so the first takes
    // indices 0, 1, 2 and the next 3, 4, 5.
    indices_.push_back(AddVertex(a));
    indices_.push_back(AddVertex(b));
    indices_.push_back(AddVertex(c));
}

void NavMeshBuildInput::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void NavMeshBuildInput::AddRectangle(float minX, float minZ, float maxX, float maxZ, float y) {
    // With ordered bounds the corner order below already faces up: for 0..2 in x and 0..3 in z,
    // the normal's y is 3 * 2 = 6.
    if (minX > maxX) std::swap(minX, maxX);
    if (minZ > maxZ) std::swap(minZ, maxZ);
    AddQuadOfRectangle({Vector3{minX, y, minZ}, Vector3{minX, y, maxZ}, Vector3{maxX, y, maxZ},
                        Vector3{maxX, y, minZ}});
}

namespace {
// A quarter turn of a tile leaves its corners off the axes by its rounding only.
constexpr float kAlignTolerance = 1e-4f;

// The tolerance is absolute up to 1 and relative beyond it: 0.0001 near the origin, but 0.05 at x
// = 500.
bool Near(float a, float b) {
    return std::fabs(a - b) <= kAlignTolerance * std::max(1.0f, std::fabs(a));
}

bool AxisAligned(const std::array<Vector3, 4>& c) {
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = c[i], b = c[(i + 1) % 4];
        if (!Near(a.y, b.y) || (!Near(a.x, b.x) && !Near(a.z, b.z))) return false;
    }
    return true;
}
}  // namespace

void NavMeshBuildInput::AddQuadOfRectangle(const std::array<Vector3, 4>& c) {
    const bool finite = IsFinite(c[0]) && IsFinite(c[1]) && IsFinite(c[2]) && IsFinite(c[3]);
    // Anything else goes in as a plain quad, which clears onlyRectangles_; non-finite corners are
    // then logged and dropped triangle by triangle.
    if (!finite || !AxisAligned(c)) {
        AddQuad(c[0], c[1], c[2], c[3]);
        return;
    }
    // The braces pick the overload of minmax that returns values; the two-argument one returns
    // references.
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minZ, maxZ] = std::minmax({c[0].z, c[1].z, c[2].z, c[3].z});
    rectangles_.push_back({minX, minZ, maxX, maxZ, c[0].y});
    // The same two triangles a quad gives, for the voxel bake.
    AddWalkableTriangle(c[0], c[1], c[2]);
    // Calling AddTriangle here instead would clear onlyRectangles_.
    AddWalkableTriangle(c[0], c[2], c[3]);
}

bool NavMeshBuildInput::AddMesh(std::span<const Vector3> vertices, std::span<const int> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("NavMeshBuildInput: index count " + std::to_string(indices.size()) +
                        " is not a multiple of 3; mesh ignored");
        return false;
    }
    // Every index is checked before the first triangle is added, so a refused mesh leaves the
    // input untouched.
    const auto bad = std::find_if(indices.begin(), indices.end(), [&](int i) {
        return i < 0 || static_cast<std::size_t>(i) >= vertices.size();
    });
    if (bad != indices.end()) {
        Debug::LogError("NavMeshBuildInput: index " + std::to_string(*bad) + " outside " +
                        std::to_string(vertices.size()) + " vertices; mesh ignored");
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); i += 3)
        AddTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    return true;
}

void NavMeshBuildInput::Clear() {
    vertices_.clear();
    indices_.clear();
    rectangles_.clear();
    onlyRectangles_ = true;
    boundsMin_ = boundsMax_ = Vector3::zero();
}

int NavMeshBuildInput::AddVertex(Vector3 v) {
    if (vertices_.empty()) {
        // The first vertex sets the box; growing it from the zero default would always pull in the
        // origin.
        boundsMin_ = boundsMax_ = v;
    } else {
        boundsMin_ = {std::min(boundsMin_.x, v.x), std::min(boundsMin_.y, v.y),
                      std::min(boundsMin_.z, v.z)};
        boundsMax_ = {std::max(boundsMax_.x, v.x), std::max(boundsMax_.y, v.y),
                      std::max(boundsMax_.z, v.z)};
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return VertexCount() - 1;
}

}  // namespace lk
