#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

class GameObject;

// An overall opacity and input switch for an object and everything under it. Groups nest: the
// drawn alpha is the product of the alphas up the chain, and a parent that is not
// interactable (or does not block raycasts) applies to all its children. A group with
// ignoreParentGroups ends the chain. Alpha 0 hides but still blocks taps unless blocksRaycasts
// is off, which is how closed panels let taps through.
class CanvasGroup : public Behaviour<CanvasGroup> {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of every enabled group on the object and above it.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Effective(const GameObject& object);
    // Folds this group into the state inherited from the parents.
    State Apply(State inherited) const;
};

}  // namespace lk
