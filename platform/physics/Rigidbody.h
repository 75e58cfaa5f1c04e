#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// Marks an object as a body: its colliders, and those of its children, then count for trigger
// contacts (a contact needs a trigger on one side and a body on at least one side). The game
// moves its bodies by code only, so isKinematic and useGravity are carried as settings; nothing
// here simulates forces.
class Rigidbody : public Behaviour<Rigidbody> {
  public:
    bool isKinematic = false;
    bool useGravity = true;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled body on the object itself, or null. Asked for every collider whenever a
    // body comes or goes, so the usual case (no body, or an enabled first one) makes no list.
    static Rigidbody* EnabledOn(const GameObject& object);
};

}  // namespace lk
