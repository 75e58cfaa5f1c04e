#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class Animator;
class CanvasGroup;

// A part of a panel that unfolds while the panel's animator plays its opening state and folds
// away in its closing state, by the state's progress. Any other state (the one the animator
// rests in) keeps it folded. Folded, it is neither seen nor touched.
class FoldingSection : public Behaviour<FoldingSection> {
  public:
    Ref<Animator> animator;
    Ref<CanvasGroup> group;
    std::string openState = "On";
    std::string closeState = "Off";

    void Update() override;
    // 0 folded to 1 open, from the animator's state now.
    float OpenShare() const;
};

}  // namespace lk
