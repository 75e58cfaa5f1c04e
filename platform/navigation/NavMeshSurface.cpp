/*
 * Turns the walkable areas of a scene into a mesh and a crowd for one agent type. BuildNavMesh
 * collects triangles through CollectInput, bakes them, creates a crowd on the result and only then
 * swaps both in, with NavigationWorld detaching the agents before and attaching them after.
 * RemoveData detaches them and drops both. Enabling and disabling only add the surface to that
 * world or remove it, leaving mesh_ and crowd_ alone.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/LayerMask.h"

namespace lk {

// Fields are listed by hand, so a new setting must be added here or copies silently get its
// default. mesh_ and crowd_ start null, and a copy needs its own BuildNavMesh.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Behaviour(other),
      agentTypeID(other.agentTypeID),
      agentTypeName(other.agentTypeName),
      agentRadius(other.agentRadius),
      agentHeight(other.agentHeight),
      agentMaxClimb(other.agentMaxClimb),
      agentMaxSlope(other.agentMaxSlope),
      cellSize(other.cellSize),
      cellHeight(other.cellHeight),
      minRegionArea(other.minRegionArea),
      collectObjects(other.collectObjects),
      layerMask(other.layerMask),
      maxAgents(other.maxAgents) {}

// Members go in reverse order of declaration, so crowd_ is released before mesh_, as in
// RemoveData.
NavMeshSurface::~NavMeshSurface() = default;

NavMeshBuildInput NavMeshSurface::CollectInput() const {
    // Children looks only under this object; All takes the areas NavigationWorld lists.
    const std::vector<NavWalkableArea*> areas =
        collectObjects == CollectObjects::Children
            ? gameObject().GetComponentsInChildren<NavWalkableArea>()
            : Engine::Current().GetSystem<NavigationWorld>().areas();
    NavMeshBuildInput input;
    for (const NavWalkableArea* area : areas) {
        // An object waiting to be destroyed at the end of the frame no longer counts.
        if (!area->isActiveAndEnabled() || !area->BelongsTo(agentTypeID)) continue;
        if ((layerMask & LayerMask::Bit(area->gameObject().layer)) == 0) continue;
        area->CollectWorld(input);
    }
    return input;
}

bool NavMeshSurface::BuildNavMesh() {
    const NavMeshBuildInput input = CollectInput();
    if (input.Empty()) {
        Debug::LogError("NavMeshSurface '" + name() + "' (" + agentTypeName +
                        "): no walkable area to bake");
        return false;
    }
    // The fields are read on each call, so changing one does nothing to a mesh already baked.
    NavMeshBaker::Settings settings;
    settings.cellSize = cellSize;
    settings.cellHeight = cellHeight;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.agentMaxClimb = agentMaxClimb;
    settings.agentMaxSlope = agentMaxSlope;
    settings.minRegionArea = minRegionArea;
    std::shared_ptr<NavMesh> mesh = NavMeshBaker::Bake(input, settings);
    if (!mesh) {
        Debug::LogError("NavMeshSurface '" + name() + "' (" + agentTypeName + "): bake failed");
        return false;
    }
    NavCrowd::Settings crowdSettings;
    crowdSettings.maxAgents = maxAgents;
    std::unique_ptr<NavCrowd> crowd = NavCrowd::Create(mesh, crowdSettings);
    // Up to here only locals have changed, so an early return leaves the old mesh, crowd and
    // agents in place.
    if (!crowd) return false;

    // The agents leave the old crowd before it goes and join the new one after.
    NavigationWorld& world = Engine::Current().GetSystem<NavigationWorld>();
    world.DetachAgents(*this);
    mesh_ = std::move(mesh);
    crowd_ = std::move(crowd);
    world.AttachAgents(*this);
    return true;
}

// Agents are detached while crowd_ still exists. Afterwards isBaked() is false until a
// BuildNavMesh succeeds.
void NavMeshSurface::RemoveData() {
    Engine::Current().GetSystem<NavigationWorld>().DetachAgents(*this);
    crowd_.reset();
    mesh_.reset();
}

void NavMeshSurface::OnEnable() {
    Engine::Current().GetSystem<NavigationWorld>().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    Engine::Current().GetSystem<NavigationWorld>().RemoveSurface(*this);
}

}  // namespace lk
