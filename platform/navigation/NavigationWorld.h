#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace lk {

class NavMeshAgent;
class NavMeshSurface;
class NavWalkableArea;

// The navigation of the running engine: the enabled surfaces and agents, and the walk. Each
// frame after LateUpdate it pushes changed agent settings to the crowds and, once game time
// worth a crowd step has gathered (nothing moves at time scale 0), moves every crowd by it and
// writes the agents' positions and headings back to their transforms; in the frames between,
// each agent is carried on along its velocity from where its crowd put it. Agents are handled
// in the order they were enabled, so runs repeat exactly.
class NavigationWorld : public EngineSystem {
  public:
    // Game time between crowd steps. Following a path and sampling velocities that avoid the
    // neighbours cost the same for a step of any length, and at 60 frames a second they were
    // half of a whole battle's time: stepping the crowd 30 times a second halves that, and
    // monsters still flow round each other at the tower (the battle's triggers are looked at
    // only 50 times a second anyway). 0 steps the crowds every frame.
    float crowdStepSeconds = 1.0f / 30.0f;

    void LateStep(float deltaTime) override;

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    // The enabled, baked surface for an agent type (the first enabled one), or null.
    NavMeshSurface* SurfaceFor(int agentTypeID) const;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // Puts the agent into its surface's crowd when it is not in one and the surface is baked.
    bool TryJoin(NavMeshAgent& agent);
    void PushSettings(NavMeshAgent& agent);

    // The agents in the surface's crowd leave it, keeping their destinations for their next join.
    void DetachAgents(const NavMeshSurface& surface);
    // Agents of the surface's type that stand outside any crowd try to join.
    void AttachAgents(const NavMeshSurface& surface);

    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

    // The enabled walkable areas, in the order a search of the scenes would find them (by
    // object, then component, as made), so that a bake need not look at every object.
    void AddArea(NavWalkableArea& area);
    void RemoveArea(const NavWalkableArea& area);
    const std::vector<NavWalkableArea*>& areas() const { return areas_; }

  private:
    void Leave(NavMeshAgent& agent, bool keepDestination);
    // ahead: game time since the crowd's last step, carried along the agent's velocity.
    void WriteBack(NavMeshAgent& agent, float ahead = 0.0f);

    // Enabled components register and unregister themselves before they go.
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavWalkableArea*> areas_;
    float sinceCrowdStep_ = 0.0f;
};

}  // namespace lk
