#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace lk {

// One named pool of idle (inactive) objects. It does not know its template: every object taken
// under one id must be a copy of one template.
class ObjectPools {
  public:
    std::vector<Ref<GameObject>> pools;

    // The first idle object, activated; or a new copy of the template at the world origin with
    // no rotation and no parent when none is idle.
    GameObject& ObjInstantiate(const GameObject& name);
    // Deactivates the object and keeps it for the next ObjInstantiate.
    void DesObj(GameObject& name);
};

}  // namespace lk
