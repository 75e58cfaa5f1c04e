#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavAgentId.h"
#include "platform/navigation/NavAgentParams.h"
#include "platform/navigation/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace lk {

// The agents walking on one navigation mesh, steered together by a Detour crowd so that they
// avoid each other. Adds what the crowd lacks: destinations snapped onto the mesh, stop and
// resume, a stopping distance, a facing per agent, and recovery of agents that fall off the mesh.
// Same calls in the same order give the same positions, frame by frame.
class NavCrowd {
  public:
    struct Settings {
        int maxAgents = 1024;
        // Room the crowd starts with; it doubles, up to maxAgents, when an agent finds it full.
        // Detour walks every slot of its crowd each update, used or not, so a crowd sized for
        // the worst case costs that much every frame.
        int initialAgents = 32;
        // Larger radii are clamped to it (with a warning): the crowd sizes its grids by it (the
        // neighbour grid's cells are three times as wide). Measured in battle crowds of 50 to
        // 1,000 monsters (bodies of at most half a unit), as are the range and the avoidance
        // below: 0.5 made the grid dearer, 2 and 3 were no cheaper than 1.5.
        float maxAgentRadius = 1.5f;
        // How far, in body radii (and at least minNeighbourRange), an agent looks for the
        // neighbours and road edges it steers round. Detour's demo looks 12 radii; 6 costs a
        // tenth to a sixth less in those crowds and the monsters get about as far in the same
        // time, as they no longer give way to agents that are not in their way.
        float neighbourRange = 6.0f;
        float minNeighbourRange = 1.5f;
        // How far from the mesh a spawn point or destination may lie and still be snapped onto it.
        Vector3 snapExtents{10.0f, 4.0f, 10.0f};
        // Detour's sampled avoidance: 1 is the cheap setting that still keeps crowds flowing;
        // each step deeper roughly doubles its cost.
        int avoidanceDepth = 1;
        // Directions sampled on each of the two rings: 4 would cost a twentieth less, but an
        // agent slowing to its destination then picks a velocity well off its way and arrives
        // facing aside.
        int avoidanceDivisions = 5;
    };

    // Null, with a logged reason, when the settings are unusable or Detour cannot set up.
    static std::unique_ptr<NavCrowd> Create(std::shared_ptr<NavMesh> mesh,
                                            const Settings& settings);
    static std::unique_ptr<NavCrowd> Create(std::shared_ptr<NavMesh> mesh) {
        return Create(std::move(mesh), Settings{});
    }
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // The agent starts at the mesh point nearest to position, facing yawDegrees. Empty when the
    // crowd is full, the parameters are bad or no mesh is near (each logged).
    std::optional<NavAgentId> AddAgent(Vector3 position, const NavAgentParams& params,
                                       float yawDegrees = 0.0f);
    bool RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int AgentCount() const { return liveCount_; }

    std::optional<NavAgentParams> Params(NavAgentId id) const;
    // Refused (logged, old parameters kept) when a value is negative, not finite, or the
    // priority lies outside 0..99.
    bool SetParams(NavAgentId id, const NavAgentParams& params);

    // The target is snapped onto the mesh first; false (destination unchanged) when nothing
    // walkable is within snapExtents. A stopped agent keeps the new destination for Resume.
    bool SetDestination(NavAgentId id, Vector3 target);
    std::optional<Vector3> Destination(NavAgentId id) const;
    void ResetPath(NavAgentId id);
    void Stop(NavAgentId id);
    void Resume(NavAgentId id);
    bool IsStopped(NavAgentId id) const;
    // Moves the agent at once to the mesh point nearest to position; it keeps its destination.
    bool Warp(NavAgentId id, Vector3 position);

    // Moves every agent by dt seconds of game time. A dt of zero (a paused game) moves nothing:
    // Detour would still push overlapping agents apart.
    void Update(float dt);

    Vector3 Position(NavAgentId id) const;
    Vector3 Velocity(NavAgentId id) const;
    // Heading in degrees, turning +z towards +x, in [0, 360).
    float Yaw(NavAgentId id) const;
    void SetYaw(NavAgentId id, float yawDegrees);
    // Along the path to the destination; 0 without a destination, infinity while the path is
    // still being searched or when none was found.
    float RemainingDistance(NavAgentId id) const;
    bool HasPath(NavAgentId id) const;
    bool PathPending(NavAgentId id) const;

    const NavMesh& Mesh() const { return *mesh_; }

  private:
    struct Agent {
        std::uint32_t generation = 0;
        int index = -1;  // in the Detour crowd; -1 for a free slot
        NavAgentParams params;
        float yaw = 0.0f;
        bool hasDestination = false;
        Vector3 destination;
        std::uint64_t destinationRef = 0;
        bool stopped = false;
        bool arrived = false;  // within stopping distance; held in place until pushed away
        Vector3 holdPoint;     // where the path ended when it arrived
        bool pathKnown = false;
        bool alone = false;  // no neighbour in range at the last update: no avoidance
        // Closest the agent came to its path's end while within reach of it, and for how long it
        // has come no closer (see UpdateArrival).
        float closest = std::numeric_limits<float>::infinity();
        float stalledFor = 0.0f;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    NavCrowd(std::shared_ptr<NavMesh> mesh, const Settings& settings);

    std::unique_ptr<dtCrowd, CrowdDeleter> MakeDetourCrowd(int capacity) const;
    int Capacity() const { return static_cast<int>(agents_.size()); }
    bool Grow();
    void AddFreeSlots(int from, int to);

    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;
    const dtCrowdAgent* DetourAgent(const Agent& agent) const;
    static bool Holding(const Agent& agent) { return agent.stopped || agent.arrived; }
    dtCrowdAgentParams ToDetour(const Agent& agent) const;
    void PassParams(const Agent& agent);
    void RequestMove(Agent& agent);
    void HoldStill(Agent& agent);
    bool Readd(Agent& agent, Vector3 position);
    void UpdateArrival(Agent& agent, const dtCrowdAgent& detour, float dt);
    void UpdateAlone(Agent& agent, const dtCrowdAgent& detour);
    void Arrive(Agent& agent, Vector3 holdPoint);
    static void ResetStall(Agent& agent);
    void UpdateYaw(Agent& agent, const dtCrowdAgent& detour, float dt);
    float CornerDistance(const dtCrowdAgent& detour) const;
    float CorridorDistance(const dtCrowdAgent& detour) const;

    std::shared_ptr<NavMesh> mesh_;
    Settings settings_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::vector<Agent> agents_;
    std::vector<std::uint32_t> freeSlots_;
    int liveCount_ = 0;
};

}  // namespace lk
