/*
 * Forwards an object's walking calls to the crowd of its surface, and handles them itself while it
 * has none. Crowd() decides which: when it is null, a destination waits in pendingDestination_ and
 * Warp moves the transform directly. Enabling and disabling hand the agent to the NavigationWorld,
 * a friend with access to the private state kept here.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"

namespace lk {

// Id, surface and pending destination are left out on purpose: with a copied id, two objects would
// steer the same crowd agent. A new setting must be added to this list by hand.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      agentTypeID(other.agentTypeID),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      avoidancePriority(other.avoidancePriority),
      isStopped(other.isStopped),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation) {}

NavMeshAgent::~NavMeshAgent() = default;

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.speed = speed;
    p.angularSpeed = angularSpeed;
    p.acceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.radius = radius;
    p.height = height;
    p.avoidancePriority = avoidancePriority;
    return p;
}

// A non-null result implies that id_ is set, which is why callers dereference it without a test.
NavCrowd* NavMeshAgent::Crowd() const {
    if (!id_) return nullptr;
    const NavMeshSurface* surface = surface_.get();
    return surface ? surface->crowd() : nullptr;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (NavCrowd* crowd = Crowd()) {
        // Settings changed this frame go first, so a stopped agent is known to be stopped.
        Engine::Current().GetSystem<NavigationWorld>().PushSettings(*this);
        return crowd->SetDestination(*id_, target);
    }
    // A later call replaces the waiting target. Nothing is snapped yet, so true here does not mean
    // that the point is walkable.
    pendingDestination_ = target;
    return true;
}

Vector3 NavMeshAgent::destination() const {
    if (const NavCrowd* crowd = Crowd()) {
        if (auto d = crowd->Destination(*id_)) return *d;
    } else if (pendingDestination_) {
        return *pendingDestination_;
    }
    return transform().position();
}

void NavMeshAgent::ResetPath() {
    pendingDestination_.reset();
    if (NavCrowd* crowd = Crowd()) crowd->ResetPath(*id_);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (NavCrowd* crowd = Crowd()) {
        if (!crowd->Warp(*id_, position)) return false;
        // Reads the position back because the crowd snapped it to the mesh, so it can differ from
        // the one asked for.
        if (updatePosition) transform().SetPosition(crowd->Position(*id_));
        return true;
    }
    transform().SetPosition(position);
    // Comes after the move, so that the attempt to join sees the new place.
    if (registered_) Engine::Current().GetSystem<NavigationWorld>().TryJoin(*this);
    return true;
}

void NavMeshAgent::SetHeading(float yawDegrees) {
    if (NavCrowd* crowd = Crowd()) crowd->SetYaw(*id_, yawDegrees);
}

float NavMeshAgent::remainingDistance() const {
    if (const NavCrowd* crowd = Crowd()) return crowd->RemainingDistance(*id_);
    // Infinity keeps a check such as remainingDistance() <= stoppingDistance from taking a waiting
    // agent for one that has arrived.
    return pendingDestination_ ? std::numeric_limits<float>::infinity() : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    const NavCrowd* crowd = Crowd();
    return crowd && crowd->HasPath(*id_);
}

bool NavMeshAgent::pathPending() const {
    if (const NavCrowd* crowd = Crowd()) return crowd->PathPending(*id_);
    return pendingDestination_.has_value();
}

Vector3 NavMeshAgent::velocity() const {
    const NavCrowd* crowd = Crowd();
    return crowd ? crowd->Velocity(*id_) : Vector3::zero();
}

void NavMeshAgent::OnEnable() {
    Engine::Current().GetSystem<NavigationWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    Engine::Current().GetSystem<NavigationWorld>().RemoveAgent(*this);
}

}  // namespace lk
