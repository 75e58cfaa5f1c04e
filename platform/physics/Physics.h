#pragma once

#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace lk {

// Queries against the running engine's PhysicsWorld, in the form game code knows.
struct Physics {
    static constexpr int kDefaultRaycastLayers = static_cast<int>(LayerMask::kDefaultRaycastLayers);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Fills hit with the nearest collider the ray meets (triggers included) on the layers of
    // layerMask; the shapes are brought up to their transforms first. false when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);

    // Colliders on these two layers stop (or start again) touching each other: never tested,
    // never reported, and contacts they had end with exits at the next fixed step. The matrix
    // belongs to the running engine and lasts as long as it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace lk
