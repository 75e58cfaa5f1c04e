#pragma once

#include <limits>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavAgentId.h"
#include "platform/navigation/NavAgentParams.h"

namespace lk {

class NavCrowd;
class NavMeshSurface;

// Walks its object on the navigation surface of its agent type. The agent joins that surface's
// crowd when it is enabled and the surface is baked, or later, when the surface is baked; it
// leaves on disable and destroy. Every field may change at run time: the NavigationWorld pushes
// the changes to the crowd before it moves the agents, after LateUpdate, and then writes the
// position (and the heading, with updateRotation) back to the transform. Move an agent by hand
// with Warp: a transform set directly is overwritten by the next move.
class NavMeshAgent : public Behaviour<NavMeshAgent> {
  public:
    int agentTypeID = 0;
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;

    NavMeshAgent() = default;
    // A copy has the settings, not the walk: it joins a crowd of its own accord when enabled.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // Snapped onto the mesh. Before the agent is on a mesh the destination is kept and set
    // when it joins. false when the crowd refuses it (nothing walkable near the point).
    bool SetDestination(Vector3 target);
    // The snapped destination; the agent's own position when it has none.
    Vector3 destination() const;
    void ResetPath();
    // Moves the agent at once (onto the nearest mesh point when it is on a mesh).
    bool Warp(Vector3 position);
    // Turns the agent to a yaw in degrees. A standing agent writes its crowd heading back over
    // its object's rotation each frame, so a turn made by hand must go through here.
    void SetHeading(float yawDegrees);

    // Along the path; 0 without a destination, infinity while it is being searched.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    Vector3 velocity() const;
    bool isOnNavMesh() const { return id_.has_value(); }
    // The agent's id in its surface's crowd while it is on a mesh (for tools and tests).
    std::optional<NavAgentId> crowdId() const { return id_; }

    NavAgentParams Params() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationWorld;

    NavCrowd* Crowd() const;

    Ref<NavMeshSurface> surface_;
    std::optional<NavAgentId> id_;
    NavAgentParams pushed_;
    bool pushedStopped_ = false;
    // The heading last written back and the rotation made of it: a heading that has not
    // changed, on a transform that still has that rotation, needs nothing worked out anew.
    float writtenYaw_ = std::numeric_limits<float>::quiet_NaN();
    Quaternion writtenRotation_;
    std::optional<Vector3> pendingDestination_;
    bool registered_ = false;
};

}  // namespace lk
