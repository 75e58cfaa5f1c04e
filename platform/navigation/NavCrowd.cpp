#include "platform/navigation/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"

namespace lk {

namespace {

// Detour knows no per-pair priority. Priorities fall into bands, each with its own avoidance
// weights: an important agent clings to its chosen velocity, an unimportant one weighs the time
// to collision more and so steps aside sooner.
constexpr int kPriorityBands = 4;
constexpr float kDesiredVelocityWeight[kPriorityBands] = {3.0f, 2.5f, 2.0f, 1.5f};
constexpr float kCollisionTimeWeight[kPriorityBands] = {2.0f, 2.5f, 2.5f, 3.0f};

constexpr float kMinDetourHeight = 0.01f;
constexpr float kArrivalEpsilon = 0.01f;
constexpr int kMaxCorridorCorners = 256;
// An agent within reach of its path's end that has come no closer than this for kStallTime has
// got as far as it can.
constexpr float kStallProgress = 0.002f;
constexpr float kStallTime = 0.25f;

int PriorityBand(int priority) {
    return Mathf::Clamp(priority, 0, 99) * kPriorityBands / 100;
}

float HorizontalDistance(Vector3 a, Vector3 b) {
    return Mathf::Hypot(a.x - b.x, a.z - b.z);
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

const char* CheckParams(const NavAgentParams& p) {
    const auto ok = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!ok(p.speed)) return "speed must be finite and not negative";
    if (!ok(p.angularSpeed)) return "angular speed must be finite and not negative";
    if (!ok(p.acceleration)) return "acceleration must be finite and not negative";
    if (!ok(p.stoppingDistance)) return "stopping distance must be finite and not negative";
    if (!ok(p.radius)) return "radius must be finite and not negative";
    if (!ok(p.height)) return "height must be finite and not negative";
    if (p.avoidancePriority < 0 || p.avoidancePriority > 99)
        return "avoidance priority must be in 0..99";
    return nullptr;
}

bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

std::unique_ptr<NavCrowd> NavCrowd::Create(std::shared_ptr<NavMesh> mesh,
                                           const Settings& settings) {
    if (!mesh) {
        Debug::LogError("NavCrowd: no navigation mesh");
        return nullptr;
    }
    if (settings.maxAgents < 1) {
        Debug::LogError("NavCrowd: max agents must be at least 1");
        return nullptr;
    }
    if (!(settings.maxAgentRadius > 0.0f) || !std::isfinite(settings.maxAgentRadius)) {
        Debug::LogError("NavCrowd: max agent radius must be positive");
        return nullptr;
    }
    if (settings.avoidanceDepth < 1 || settings.avoidanceDepth > 5) {
        Debug::LogError("NavCrowd: avoidance depth must be in 1..5");
        return nullptr;
    }
    // Detour samples at most 32 directions on a ring.
    if (settings.avoidanceDivisions < 1 || settings.avoidanceDivisions > 32) {
        Debug::LogError("NavCrowd: avoidance divisions must be in 1..32");
        return nullptr;
    }
    if (!(settings.neighbourRange >= 0.0f) || !(settings.minNeighbourRange >= 0.0f) ||
        !std::isfinite(settings.neighbourRange) || !std::isfinite(settings.minNeighbourRange)) {
        Debug::LogError("NavCrowd: neighbour ranges must be finite and not negative");
        return nullptr;
    }
    std::unique_ptr<NavCrowd> crowd(new NavCrowd(std::move(mesh), settings));
    if (!crowd->crowd_) return nullptr;
    return crowd;
}

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, const Settings& settings)
    : mesh_(std::move(mesh)), settings_(settings) {
    const int capacity = std::clamp(settings.initialAgents, 1, settings.maxAgents);
    crowd_ = MakeDetourCrowd(capacity);
    if (!crowd_) return;
    agents_.resize(static_cast<std::size_t>(capacity));
    AddFreeSlots(0, capacity);
}

std::unique_ptr<dtCrowd, NavCrowd::CrowdDeleter> NavCrowd::MakeDetourCrowd(int capacity) const {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, settings_.maxAgentRadius, &mesh_->Detour())) {
        Debug::LogError("NavCrowd: Detour could not set up a crowd of " + std::to_string(capacity) +
                        " agents");
        return nullptr;
    }
    for (int band = 0; band < kPriorityBands; ++band) {
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(band);
        avoidance.velBias = 0.5f;
        avoidance.weightDesVel = kDesiredVelocityWeight[band];
        avoidance.weightCurVel = 0.75f;
        avoidance.weightSide = 0.75f;
        avoidance.weightToi = kCollisionTimeWeight[band];
        avoidance.horizTime = 2.5f;
        avoidance.gridSize = 33;
        avoidance.adaptiveDivs = static_cast<unsigned char>(settings_.avoidanceDivisions);
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = static_cast<unsigned char>(settings_.avoidanceDepth);
        crowd->setObstacleAvoidanceParams(band, &avoidance);
    }
    return crowd;
}

// Slots are handed out lowest first, so the same calls always give the same ids: new, higher
// slots go below the free ones already waiting.
void NavCrowd::AddFreeSlots(int from, int to) {
    std::vector<std::uint32_t> added;
    for (int slot = to - 1; slot >= from; --slot)
        added.push_back(static_cast<std::uint32_t>(slot));
    freeSlots_.insert(freeSlots_.begin(), added.begin(), added.end());
}

// Detour crowds cannot grow: the agents move into a larger one where they stand, with their
// velocities, and walk on towards their destinations.
bool NavCrowd::Grow() {
    const int capacity = std::min(settings_.maxAgents, Capacity() * 2);
    if (capacity <= Capacity()) return false;
    auto larger = MakeDetourCrowd(capacity);
    if (!larger) return false;
    std::vector<int> moved(agents_.size(), -1);
    for (std::size_t slot = 0; slot < agents_.size(); ++slot) {
        const Agent& agent = agents_[slot];
        if (agent.index < 0) continue;
        const dtCrowdAgent& before = *crowd_->getAgent(agent.index);
        const dtCrowdAgentParams params = ToDetour(agent);
        const int index = larger->addAgent(before.npos, &params);
        if (index < 0) {
            Debug::LogError("NavCrowd: Detour refused an agent while the crowd grew");
            return false;
        }
        dtCrowdAgent& after = *larger->getEditableAgent(index);
        std::copy(before.vel, before.vel + 3, after.vel);
        std::copy(before.nvel, before.nvel + 3, after.nvel);
        std::copy(before.dvel, before.dvel + 3, after.dvel);
        moved[slot] = index;
    }
    for (std::size_t slot = 0; slot < agents_.size(); ++slot)
        agents_[slot].index = moved[slot];
    const int old = Capacity();
    agents_.resize(static_cast<std::size_t>(capacity));
    crowd_ = std::move(larger);
    for (Agent& agent : agents_) {
        if (agent.index < 0) continue;
        if (agent.arrived || agent.stopped)
            HoldStill(agent);
        else if (agent.hasDestination)
            RequestMove(agent);
    }
    AddFreeSlots(old, capacity);
    return true;
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Agent* NavCrowd::Find(NavAgentId id) {
    return const_cast<Agent*>(std::as_const(*this).Find(id));
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id) const {
    if (id.slot < agents_.size()) {
        const Agent& agent = agents_[id.slot];
        if (agent.generation == id.generation && agent.index >= 0) return &agent;
    }
    Debug::LogError("NavCrowd: unknown or removed agent (slot " + std::to_string(id.slot) + ")");
    return nullptr;
}

const dtCrowdAgent* NavCrowd::DetourAgent(const Agent& agent) const {
    return const_cast<dtCrowd&>(*crowd_).getAgent(agent.index);
}

dtCrowdAgentParams NavCrowd::ToDetour(const Agent& agent) const {
    const NavAgentParams& p = agent.params;
    dtCrowdAgentParams d{};
    d.radius = std::min(p.radius, settings_.maxAgentRadius);
    d.height = std::max(p.height, kMinDetourHeight);
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // Ranges scale with the body, with a floor so that a zero radius still sees its neighbours.
    d.collisionQueryRange =
        std::max(d.radius * settings_.neighbourRange, settings_.minNeighbourRange);
    d.pathOptimizationRange = std::max(d.radius * 30.0f, 5.0f);
    d.separationWeight = 0.0f;
    // An agent held where it stands wants no velocity: sampling safe ones for it is the dearest
    // part of an update, and a crowd bunched at the tower is mostly such agents. The others still
    // steer round it, and it is still pushed aside when they press into it.
    // On a mesh laid along the cells of rectangles a corridor is already as straight as the
    // visibility shortcut (a ray cast per agent per frame) and the local replanning (a search
    // every half second) would make it: over a hundred battles not one position differed
    // without them.
    const unsigned char shortcuts = mesh_->origin() == NavMesh::Origin::Rectangles
                                        ? 0
                                        : DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // With no neighbour in range the sampling would only keep the body off the mesh's edges,
    // which are already a radius in from the road's, and the corridor keeps it on the mesh: an
    // agent walking alone (the hero always, most monsters on the road) follows its corridor
    // straight. A neighbour coming into range, a few radii off, brings the avoidance back.
    const unsigned char avoidance = agent.alone ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE;
    d.updateFlags = Holding(agent) ? 0 : DT_CROWD_ANTICIPATE_TURNS | avoidance | shortcuts;
    d.obstacleAvoidanceType = static_cast<unsigned char>(PriorityBand(p.avoidancePriority));
    d.queryFilterType = 0;
    return d;
}

std::optional<NavAgentId> NavCrowd::AddAgent(Vector3 position, const NavAgentParams& params,
                                             float yawDegrees) {
    if (const char* problem = CheckParams(params)) {
        Debug::LogError(std::string("NavCrowd: agent not added: ") + problem);
        return std::nullopt;
    }
    if (freeSlots_.empty() && !Grow()) {
        Debug::LogError("NavCrowd: crowd is full (" + std::to_string(Capacity()) + " agents)");
        return std::nullopt;
    }
    if (params.radius > settings_.maxAgentRadius)
        Debug::LogWarning("NavCrowd: agent radius clamped to the crowd's maximum");
    const std::uint32_t slot = freeSlots_.back();
    Agent& agent = agents_[slot];
    const std::uint32_t generation = agent.generation;
    agent = Agent{};
    agent.generation = generation;
    agent.params = params;
    agent.yaw = Mathf::Repeat(yawDegrees, 360.0f);
    if (!Readd(agent, position)) return std::nullopt;
    freeSlots_.pop_back();
    ++liveCount_;
    return NavAgentId{slot, generation};
}

bool NavCrowd::Readd(Agent& agent, Vector3 position) {
    const auto snapped = mesh_->FindNearestPoint(position, settings_.snapExtents);
    if (!snapped) {
        Debug::LogError("NavCrowd: no walkable ground near (" + std::to_string(position.x) + ", " +
                        std::to_string(position.y) + ", " + std::to_string(position.z) + ")");
        return false;
    }
    if (agent.index >= 0) crowd_->removeAgent(agent.index);
    agent.arrived = false;
    ResetStall(agent);
    const dtCrowdAgentParams params = ToDetour(agent);
    const float pos[3] = {snapped->x, snapped->y, snapped->z};
    agent.index = crowd_->addAgent(pos, &params);
    if (agent.index < 0) {
        Debug::LogError("NavCrowd: Detour refused the agent");
        return false;
    }
    if (agent.hasDestination && !agent.stopped) RequestMove(agent);
    return true;
}

bool NavCrowd::RemoveAgent(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent) return false;
    crowd_->removeAgent(agent->index);
    agent->index = -1;
    ++agent->generation;
    freeSlots_.push_back(id.slot);
    --liveCount_;
    return true;
}

bool NavCrowd::Contains(NavAgentId id) const {
    return id.slot < agents_.size() && agents_[id.slot].generation == id.generation &&
           agents_[id.slot].index >= 0;
}

std::optional<NavAgentParams> NavCrowd::Params(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (!agent) return std::nullopt;
    return agent->params;
}

bool NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    Agent* agent = Find(id);
    if (!agent) return false;
    if (const char* problem = CheckParams(params)) {
        Debug::LogError(std::string("NavCrowd: parameters refused: ") + problem);
        return false;
    }
    agent->params = params;
    PassParams(*agent);
    return true;
}

bool NavCrowd::SetDestination(NavAgentId id, Vector3 target) {
    Agent* agent = Find(id);
    if (!agent) return false;
    Vector3 snapped;
    // requestMoveTarget takes any point, also one off the mesh, and the agent would then chase
    // a spot it can never reach.
    const std::uint64_t ref = mesh_->NearestPolygon(target, settings_.snapExtents, snapped);
    if (ref == 0) {
        Debug::LogWarning("NavCrowd: destination is not near walkable ground; ignored");
        return false;
    }
    agent->hasDestination = true;
    agent->destination = snapped;
    agent->destinationRef = ref;
    agent->pathKnown = false;
    agent->arrived = false;
    ResetStall(*agent);
    if (!agent->stopped) RequestMove(*agent);
    return true;
}

std::optional<Vector3> NavCrowd::Destination(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (!agent || !agent->hasDestination) return std::nullopt;
    return agent->destination;
}

void NavCrowd::ResetPath(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent) return;
    agent->hasDestination = false;
    agent->pathKnown = false;
    agent->arrived = false;
    PassParams(*agent);
    crowd_->resetMoveTarget(agent->index);
}

void NavCrowd::PassParams(const Agent& agent) {
    const dtCrowdAgentParams detour = ToDetour(agent);
    crowd_->updateAgentParameters(agent.index, &detour);
}

void NavCrowd::RequestMove(Agent& agent) {
    PassParams(agent);
    const float pos[3] = {agent.destination.x, agent.destination.y, agent.destination.z};
    crowd_->requestMoveTarget(agent.index, static_cast<dtPolyRef>(agent.destinationRef), pos);
}

void NavCrowd::HoldStill(Agent& agent) {
    // A zero velocity request keeps the agent in the crowd (it slows down at its acceleration
    // and is pushed aside by others) while it wants to go nowhere.
    PassParams(agent);
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    crowd_->requestMoveVelocity(agent.index, zero);
}

void NavCrowd::Stop(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent || agent->stopped) return;
    agent->stopped = true;
    agent->arrived = false;
    HoldStill(*agent);
}

void NavCrowd::Resume(NavAgentId id) {
    Agent* agent = Find(id);
    if (!agent || !agent->stopped) return;
    agent->stopped = false;
    ResetStall(*agent);
    if (agent->hasDestination) {
        RequestMove(*agent);
    } else {
        PassParams(*agent);
        crowd_->resetMoveTarget(agent->index);
    }
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent && agent->stopped;
}

bool NavCrowd::Warp(NavAgentId id, Vector3 position) {
    Agent* agent = Find(id);
    return agent && Readd(*agent, position);
}

void NavCrowd::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    crowd_->update(dt, nullptr);
    for (Agent& agent : agents_) {
        if (agent.index < 0) continue;
        const dtCrowdAgent& detour = *DetourAgent(agent);
        if (detour.state == DT_CROWDAGENT_STATE_INVALID) {
            // Detour gives up on an agent that lost its polygon; put it back where it stood.
            if (!Readd(agent, ToVector(detour.npos)))
                Debug::LogError("NavCrowd: an agent fell off the mesh and could not be put back");
            continue;
        }
        UpdateArrival(agent, detour, dt);
        UpdateAlone(agent, detour);
        UpdateYaw(agent, detour, dt);
    }
}

void NavCrowd::UpdateArrival(Agent& agent, const dtCrowdAgent& detour, float dt) {
    if (!agent.hasDestination || agent.stopped) return;
    const Vector3 position = ToVector(detour.npos);
    if (agent.arrived) {
        // Pushed away by others: walk back, but only once clearly out of reach, so that an agent
        // on the edge of its stopping distance does not flicker between walking and holding.
        const float rejoin = agent.params.stoppingDistance + std::max(agent.params.radius, 0.1f);
        if (HorizontalDistance(position, agent.holdPoint) > rejoin) {
            agent.arrived = false;
            ResetStall(agent);
            RequestMove(agent);
        }
        return;
    }
    if (detour.targetState != DT_CROWDAGENT_TARGET_VALID) return;
    agent.pathKnown = true;
    if (detour.ncorners == 0 || !(detour.cornerFlags[detour.ncorners - 1] & DT_STRAIGHTPATH_END))
        return;
    const float left = CornerDistance(detour);
    if (left <= std::max(agent.params.stoppingDistance, kArrivalEpsilon)) {
        Arrive(agent, ToVector(&detour.cornerVerts[(detour.ncorners - 1) * 3]));
        return;
    }
    // Obstacle avoidance keeps the body a radius away from the mesh's edge, which the bake
    // already moved a radius in from the road's: a destination on or near that edge cannot be
    // reached, and the agent would hover short of it for ever. Once within a radius of it and
    // no longer getting closer, it has arrived where it stands.
    if (left > agent.params.radius + agent.params.stoppingDistance) {
        ResetStall(agent);
        return;
    }
    if (left < agent.closest - kStallProgress) {
        agent.closest = left;
        agent.stalledFor = 0.0f;
        return;
    }
    agent.stalledFor += dt;
    if (agent.stalledFor >= kStallTime) Arrive(agent, position);
}

void NavCrowd::UpdateAlone(Agent& agent, const dtCrowdAgent& detour) {
    const bool alone = detour.nneis == 0;
    if (alone == agent.alone) return;
    agent.alone = alone;
    // A held agent samples nothing either way; it learns its flags when it walks again.
    if (!Holding(agent)) PassParams(agent);
}

void NavCrowd::Arrive(Agent& agent, Vector3 holdPoint) {
    agent.arrived = true;
    agent.holdPoint = holdPoint;
    ResetStall(agent);
    HoldStill(agent);
}

void NavCrowd::ResetStall(Agent& agent) {
    agent.closest = Mathf::Infinity;
    agent.stalledFor = 0.0f;
}

void NavCrowd::UpdateYaw(Agent& agent, const dtCrowdAgent& detour, float dt) {
    const float vx = detour.vel[0];
    const float vz = detour.vel[2];
    if (vx * vx + vz * vz < 1e-6f) return;
    const float heading = Mathf::Atan2(vx, vz) * Mathf::Rad2Deg;
    const float turned =
        Mathf::MoveTowardsAngle(agent.yaw, heading, agent.params.angularSpeed * dt);
    agent.yaw = Mathf::Repeat(turned, 360.0f);
}

float NavCrowd::CornerDistance(const dtCrowdAgent& detour) const {
    Vector3 from = ToVector(detour.npos);
    float distance = 0.0f;
    for (int i = 0; i < detour.ncorners; ++i) {
        const Vector3 corner = ToVector(&detour.cornerVerts[i * 3]);
        distance += HorizontalDistance(from, corner);
        from = corner;
    }
    return distance;
}

float NavCrowd::CorridorDistance(const dtCrowdAgent& detour) const {
    std::array<float, kMaxCorridorCorners * 3> corners{};
    int count = 0;
    const dtStatus status = mesh_->Query().findStraightPath(
        detour.npos, detour.corridor.getTarget(), detour.corridor.getPath(),
        detour.corridor.getPathCount(), corners.data(), nullptr, nullptr, &count,
        kMaxCorridorCorners);
    if (dtStatusFailed(status) || count == 0) return Mathf::Infinity;
    Vector3 from = ToVector(detour.npos);
    float distance = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(&corners[i * 3]);
        distance += HorizontalDistance(from, corner);
        from = corner;
    }
    return distance;
}

Vector3 NavCrowd::Position(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? ToVector(DetourAgent(*agent)->npos) : Vector3::zero();
}

Vector3 NavCrowd::Velocity(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? ToVector(DetourAgent(*agent)->vel) : Vector3::zero();
}

float NavCrowd::Yaw(NavAgentId id) const {
    const Agent* agent = Find(id);
    return agent ? agent->yaw : 0.0f;
}

void NavCrowd::SetYaw(NavAgentId id, float yawDegrees) {
    if (Agent* agent = Find(id)) agent->yaw = Mathf::Repeat(yawDegrees, 360.0f);
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (!agent || !agent->hasDestination) return 0.0f;
    const dtCrowdAgent& detour = *DetourAgent(*agent);
    if (agent->arrived) return HorizontalDistance(ToVector(detour.npos), agent->holdPoint);
    if (agent->stopped) {
        const NavPath path = mesh_->CalculatePath(ToVector(detour.npos), agent->destination);
        return path.Found() ? path.Length() : Mathf::Infinity;
    }
    if (detour.targetState != DT_CROWDAGENT_TARGET_VALID) return Mathf::Infinity;
    return CorridorDistance(detour);
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (!agent || !agent->hasDestination) return false;
    if (agent->arrived || agent->stopped) return agent->pathKnown;
    return DetourAgent(*agent)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::PathPending(NavAgentId id) const {
    const Agent* agent = Find(id);
    if (!agent || !agent->hasDestination || agent->stopped || agent->arrived) return false;
    return IsPending(DetourAgent(*agent)->targetState);
}

}  // namespace lk
