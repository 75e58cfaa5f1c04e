#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/ColliderSettings.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ProxyHandle.h"

namespace lk {

class Rigidbody;

// A shape on a game object that takes part in trigger contacts and ray casts. The collider
// counts while it is enabled on an active object: it joins the PhysicsWorld in OnEnable and
// leaves in OnDisable, and leaving ends its trigger contacts at once (see PhysicsWorld).
// Its layer is the object's layer; changes to isTrigger, center, the size fields, the layer and
// the transform reach the physics at the next fixed step.
class Collider : public AbstractBehaviour<Collider> {
  public:
    bool isTrigger = false;
    // In the object's local space, scaled and turned with it.
    Vector3 center;

    Collider() = default;
    // A copy has the settings but is not in the physics until it is enabled itself.
    Collider(const Collider& other);
    ~Collider() override;

    // The nearest enabled Rigidbody on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the shape as the transform stands now.
    Aabb bounds() const;
    // The shape in world space, from the transform's position, rotation and lossy scale.
    virtual ColliderShape WorldShape() const = 0;

    // What the world shape is made from besides the transform.
    virtual ColliderSettings Settings() const = 0;
    // A collider-mover counts as its own body (the usual character controllers do).
    virtual bool ProvidesBody() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    // The world's slot for this collider while it is registered; -1 otherwise.
    int worldSlot_ = -1;
};

}  // namespace lk
