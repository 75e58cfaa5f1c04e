#include "services/ObjectPools.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

GameObject& ObjectPools::ObjInstantiate(const GameObject& name) {
    // An idle object can be destroyed under the pool (its scene ended); it is dropped, not used.
    while (!pools.empty()) {
        GameObject* idle = pools.front().get();
        pools.erase(pools.begin());
        if (idle != nullptr) {
            idle->SetActive(true);
            return *idle;
        }
    }
    return Instantiate(name, Vector3::zero(), Quaternion::identity(), nullptr);
}

void ObjectPools::DesObj(GameObject& name) {
    name.SetActive(false);
    pools.emplace_back(&name);
}

}  // namespace lk
