/*
 * Turns a tile's local ground shapes into world-space bake input and keeps the area listed in the
 * NavigationWorld while it is enabled. The transform is read on each collection, so a tile moved
 * since then needs collecting again.
 */
#include "platform/navigation/NavWalkableArea.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"

namespace lk {

// With agentTypeIDs empty this is false for every agent type.
bool NavWalkableArea::BelongsTo(int agentTypeID) const {
    return std::find(agentTypeIDs.begin(), agentTypeIDs.end(), agentTypeID) != agentTypeIDs.end();
}

void NavWalkableArea::CollectWorld(NavMeshBuildInput& input) const {
    const Transform& t = transform();
    // The corners are transformed one by one, so a turned tile gives a turned strip.
    for (const Rectangle& r : rectangles) {
        // The corners go round the rectangle's edge, never across its diagonal.
        input.AddQuadOfRectangle(
            {t.TransformPoint({r.minX, r.y, r.minZ}), t.TransformPoint({r.minX, r.y, r.maxZ}),
             t.TransformPoint({r.maxX, r.y, r.maxZ}), t.TransformPoint({r.maxX, r.y, r.minZ})});
    }
    for (const auto& tri : triangles)
        input.AddTriangle(t.TransformPoint(tri[0]), t.TransformPoint(tri[1]),
                          t.TransformPoint(tri[2]));
}

void NavWalkableArea::OnEnable() {
    Engine::Current().GetSystem<NavigationWorld>().AddArea(*this);
}

// The world keeps a bare pointer to this area, so it must be dropped here.
void NavWalkableArea::OnDisable() {
    Engine::Current().GetSystem<NavigationWorld>().RemoveArea(*this);
}

}  // namespace lk
