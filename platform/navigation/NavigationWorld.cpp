#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"

namespace lk {

namespace {
std::pair<int, int> CreationOrder(const Component& c) {
    return {c.gameObject().GetInstanceID(), c.GetInstanceID()};
}

bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
    return a.speed == b.speed && a.angularSpeed == b.angularSpeed &&
           a.acceleration == b.acceleration && a.stoppingDistance == b.stoppingDistance &&
           a.radius == b.radius && a.height == b.height &&
           a.avoidancePriority == b.avoidancePriority;
}
}  // namespace

void NavigationWorld::AddArea(NavWalkableArea& area) {
    if (std::find(areas_.begin(), areas_.end(), &area) != areas_.end()) return;
    // A new world's first ground starts the crowd steps afresh, as in a program just started:
    // a battle's paths must not depend on how long the scenes before it ran (a replay starts
    // it without them).
    if (areas_.empty()) sinceCrowdStep_ = 0.0f;
    const auto at = std::lower_bound(
        areas_.begin(), areas_.end(), CreationOrder(area),
        [](const NavWalkableArea* a, std::pair<int, int> key) { return CreationOrder(*a) < key; });
    areas_.insert(at, &area);
}

void NavigationWorld::RemoveArea(const NavWalkableArea& area) {
    std::erase(areas_, &area);
}

void NavigationWorld::AddSurface(NavMeshSurface& surface) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) != surfaces_.end()) return;
    surfaces_.push_back(&surface);
    AttachAgents(surface);
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface) {
    DetachAgents(surface);
    std::erase(surfaces_, &surface);
    // Another enabled surface of the same type may take the agents in.
    if (NavMeshSurface* other = SurfaceFor(surface.agentTypeID)) AttachAgents(*other);
}

NavMeshSurface* NavigationWorld::SurfaceFor(int agentTypeID) const {
    for (NavMeshSurface* surface : surfaces_)
        if (surface->agentTypeID == agentTypeID && surface->isBaked()) return surface;
    return nullptr;
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agents_.push_back(&agent);
    TryJoin(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    Leave(agent, false);
    agent.pendingDestination_.reset();
    agent.registered_ = false;
    std::erase(agents_, &agent);
}

bool NavigationWorld::TryJoin(NavMeshAgent& agent) {
    if (agent.id_) return true;
    NavMeshSurface* surface = SurfaceFor(agent.agentTypeID);
    if (!surface) return false;
    NavCrowd& crowd = *surface->crowd();
    const Transform& t = agent.transform();
    const NavAgentParams params = agent.Params();
    // The crowd logs why when it refuses (no mesh near, bad settings, full).
    const auto id = crowd.AddAgent(t.position(), params, t.eulerAngles().y);
    if (!id) return false;
    agent.id_ = id;
    agent.surface_ = surface;
    agent.pushed_ = params;
    agent.pushedStopped_ = agent.isStopped;
    if (agent.isStopped) crowd.Stop(*id);
    if (agent.pendingDestination_) {
        crowd.SetDestination(*id, *agent.pendingDestination_);
        agent.pendingDestination_.reset();
    }
    WriteBack(agent);
    return true;
}

void NavigationWorld::Leave(NavMeshAgent& agent, bool keepDestination) {
    if (!agent.id_) return;
    if (NavMeshSurface* surface = agent.surface_.get(); surface && surface->crowd()) {
        NavCrowd& crowd = *surface->crowd();
        if (keepDestination) {
            if (auto d = crowd.Destination(*agent.id_)) agent.pendingDestination_ = *d;
        }
        crowd.RemoveAgent(*agent.id_);
    }
    agent.id_.reset();
    agent.surface_.Reset();
}

void NavigationWorld::DetachAgents(const NavMeshSurface& surface) {
    for (NavMeshAgent* agent : agents_)
        if (agent->surface_.get() == &surface) Leave(*agent, true);
}

void NavigationWorld::AttachAgents(const NavMeshSurface& surface) {
    for (NavMeshAgent* agent : agents_)
        if (!agent->id_ && agent->agentTypeID == surface.agentTypeID) TryJoin(*agent);
}

void NavigationWorld::PushSettings(NavMeshAgent& agent) {
    NavCrowd* crowd = agent.Crowd();
    if (!crowd) return;
    const NavAgentParams params = agent.Params();
    if (!SameParams(params, agent.pushed_)) {
        // A refused change is logged by the crowd; remembering it avoids logging every frame.
        crowd->SetParams(*agent.id_, params);
        agent.pushed_ = params;
    }
    if (agent.isStopped != agent.pushedStopped_) {
        if (agent.isStopped) {
            crowd->Stop(*agent.id_);
        } else {
            crowd->Resume(*agent.id_);
        }
        agent.pushedStopped_ = agent.isStopped;
    }
}

void NavigationWorld::WriteBack(NavMeshAgent& agent, float ahead) {
    const NavCrowd* crowd = agent.Crowd();
    if (!crowd) return;
    // An agent standing still keeps its pose stamp, so the physics has nothing of it to redo.
    Transform& t = agent.transform();
    if (agent.updatePosition) {
        Vector3 position = crowd->Position(*agent.id_);
        if (ahead > 0.0f) position += crowd->Velocity(*agent.id_) * ahead;
        if (position != t.position()) t.SetPosition(position);
    }
    if (agent.updateRotation) {
        const float yaw = crowd->Yaw(*agent.id_);
        if (yaw != agent.writtenYaw_ || t.rotation() != agent.writtenRotation_) {
            // Euler(0, yaw, 0) to the last bit: the turns about x and z by nothing change none.
            const Quaternion rotation = Quaternion::AngleAxis(yaw, Vector3::up());
            if (rotation != t.rotation()) t.SetRotation(rotation);
            agent.writtenYaw_ = yaw;
            agent.writtenRotation_ = rotation;
        }
    }
}

void NavigationWorld::LateStep(float deltaTime) {
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& agent = *agents_[i];
        // A changed agent type moves the agent to the other surface.
        if (agent.id_ && agent.surface_ && agent.surface_->agentTypeID != agent.agentTypeID) {
            Leave(agent, true);
            TryJoin(agent);
        }
        PushSettings(agent);
    }
    if (deltaTime > 0.0f) sinceCrowdStep_ += deltaTime;
    // Frames of game time add up to a step with some rounding left over.
    if (sinceCrowdStep_ < crowdStepSeconds * 0.999f) {
        for (NavMeshAgent* agent : agents_)
            WriteBack(*agent, sinceCrowdStep_);
        return;
    }
    for (NavMeshSurface* surface : surfaces_)
        if (NavCrowd* crowd = surface->crowd()) crowd->Update(sinceCrowdStep_);
    sinceCrowdStep_ = 0.0f;
    for (NavMeshAgent* agent : agents_)
        WriteBack(*agent);
}

}  // namespace lk
