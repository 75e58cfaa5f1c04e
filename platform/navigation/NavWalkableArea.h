#pragma once

#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace lk {

// The walkable ground a tile offers, in the tile's local space: the road strip of a straight
// piece, the L of a corner, the plus of a cross, or the whole cell of a filler. Each shape is
// its own, so two neighbouring tiles whose strips do not meet stay apart on the baked mesh.
// agentTypeIDs names the navigation surfaces (one per agent type) that collect it.
class NavWalkableArea : public Behaviour<NavWalkableArea> {
  public:
    struct Rectangle {
        float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
        float y = 0.0f;
    };

    std::vector<Rectangle> rectangles;
    std::vector<std::array<Vector3, 3>> triangles;
    std::vector<int> agentTypeIDs{0};

    void AddRectangle(float minX, float minZ, float maxX, float maxZ, float y = 0.0f) {
        rectangles.push_back({minX, minZ, maxX, maxZ, y});
    }
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c) { triangles.push_back({a, b, c}); }
    bool BelongsTo(int agentTypeID) const;
    // Adds the shapes, moved into world space by the object's transform, to input.
    void CollectWorld(NavMeshBuildInput& input) const;

    // An enabled area is known to the NavigationWorld, where the surfaces find it.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lk
