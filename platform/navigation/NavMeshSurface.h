#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace lk {

// One navigation mesh for one agent type, baked on request from the walkable areas in the
// scene, and the crowd of agents that walk on it. Several surfaces stand side by side (the
// monsters' roads, the hero's roads and fillers); an agent picks its surface by agentTypeID.
// A disabled surface keeps its mesh but its agents leave it until it is enabled again.
class NavMeshSurface : public Behaviour<NavMeshSurface> {
  public:
    enum class CollectObjects { All, Children };

    int agentTypeID = 0;
    std::string agentTypeName = "Humanoid";
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    float minRegionArea = 1.0f;
    CollectObjects collectObjects = CollectObjects::All;
    // Layers of the objects whose walkable areas are collected.
    uint32_t layerMask = 0xFFFFFFFFu;
    int maxAgents = 1024;

    NavMeshSurface() = default;
    // A copy has the settings, not the baked mesh.
    NavMeshSurface(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    // Collects the enabled walkable areas of active objects that belong to agentTypeID and bakes
    // them. On success the old mesh and crowd are replaced and the agents of this type move over
    // (keeping position and destination); on failure (logged) the old ones stay.
    bool BuildNavMesh();
    void RemoveData();
    // What BuildNavMesh would bake, for tools and tests.
    NavMeshBuildInput CollectInput() const;

    bool isBaked() const { return crowd_ != nullptr; }
    NavCrowd* crowd() const { return crowd_.get(); }
    const NavMesh* navMesh() const { return mesh_.get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
};

}  // namespace lk
