#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace lk {

class LookAtConstraint;

// Applies the look-at constraints after LateUpdate, in the order they were enabled. Constraints
// register themselves when enabled; disabled or destroyed ones drop out here.
class LookAtConstraintSystem : public EngineSystem {
  public:
    // After the navigation agents have moved, so aims follow this frame's positions.
    int order() const override { return 100; }
    void Register(LookAtConstraint& constraint);
    void LateStep(float deltaTime) override;
    int registeredCount() const { return static_cast<int>(constraints_.size()); }

  private:
    std::vector<Ref<LookAtConstraint>> constraints_;
};

}  // namespace lk
