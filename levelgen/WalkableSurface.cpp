#include "levelgen/WalkableSurface.h"

#include <algorithm>
#include <cmath>

#include "levelgen/TileShape.h"
#include "platform/core/GameObject.h"

namespace lk {

namespace {
// Tiles turn in quarter turns, but the rotation maths leaves a few ulps of noise on the corners;
// a thousandth of a unit is far below anything a walker notices.
float Snap(float v) {
    return std::nearbyint(v * 1000.0f) / 1000.0f;
}

WalkRect ToWorld(const Transform& tile, WalkRect local) {
    const Vector3 a = tile.TransformPoint({local.minX, 0.0f, local.minZ});
    const Vector3 b = tile.TransformPoint({local.maxX, 0.0f, local.maxZ});
    return {Snap(std::min(a.x, b.x)), Snap(std::min(a.z, b.z)), Snap(std::max(a.x, b.x)),
            Snap(std::max(a.z, b.z))};
}
}  // namespace

void WalkableSurface::Collect(const Transform& root) {
    collected.clear();
    for (const TileShape* shape : root.gameObject().GetComponentsInChildren<TileShape>(true)) {
        const Transform& tile = shape->transform();
        if (collectGround && shape->ground) {
            collected.push_back(ToWorld(tile, shape->Footprint()));
            continue;  // the footprint already holds the road
        }
        for (const WalkRect& road : shape->roads)
            collected.push_back(ToWorld(tile, road));
    }
}

}  // namespace lk
