#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/math/Vector3.h"

namespace lk {

// The walkable ground a navigation mesh is baked from: triangles in world space. Tiles describe
// their road shape in local space; whoever collects them transforms the corners first. Ground
// given as flat, axis-aligned rectangles is also kept as such: the mesh can then be made from them
// directly (see NavMeshRectBuilder).
class NavMeshBuildInput {
  public:
    struct Rectangle {
        float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
        float y = 0.0f;
    };

    // Any winding is accepted: every triangle given here is walkable ground, so one that faces
    // down is flipped rather than silently dropped by the bake.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // Corners in order around the quad.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    // A flat, axis-aligned rectangle at height y (the usual road strip).
    void AddRectangle(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    // A quad given by its corners in order round it, as a turned tile's rectangle comes out:
    // kept as a rectangle when it is flat and axis-aligned up to the turn's rounding.
    void AddQuadOfRectangle(const std::array<Vector3, 4>& corners);
    // An indexed triangle list; refused as a whole (with a logged reason) when an index is out of
    // range or the index count is not a multiple of three.
    bool AddMesh(std::span<const Vector3> vertices, std::span<const int> indices);
    void Clear();

    bool Empty() const { return indices_.empty(); }
    // True while every triangle given came from an AddRectangle.
    bool OnlyRectangles() const { return onlyRectangles_; }
    std::span<const Rectangle> Rectangles() const { return rectangles_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    int VertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    // x, y, z per vertex, the layout Recast reads.
    std::span<const float> Vertices() const { return vertices_; }
    std::span<const int> Indices() const { return indices_; }
    Vector3 BoundsMin() const { return boundsMin_; }
    Vector3 BoundsMax() const { return boundsMax_; }

  private:
    int AddVertex(Vector3 v);
    void AddWalkableTriangle(Vector3 a, Vector3 b, Vector3 c);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Rectangle> rectangles_;
    bool onlyRectangles_ = true;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
};

}  // namespace lk
