#include "platform/visual/LookAtConstraintSystem.h"

#include <algorithm>

#include "platform/visual/LookAtConstraint.h"

namespace lk {

void LookAtConstraintSystem::Register(LookAtConstraint& constraint) {
    // Enabled again before the next late step: it is still in the list.
    for (const auto& c : constraints_) {
        if (c.get() == &constraint) return;
    }
    constraints_.emplace_back(constraint);
}

void LookAtConstraintSystem::LateStep(float /*deltaTime*/) {
    std::erase_if(constraints_,
                  [](const Ref<LookAtConstraint>& c) { return !c || !c->isActiveAndEnabled(); });
    for (const auto& c : constraints_)
        c->Apply();
}

}  // namespace lk
