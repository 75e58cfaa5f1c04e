/*
 * Folds the enabled groups from an object upwards into one state, starting at the topmost: alphas
 * of 0.5 and 0.4 give 0.2, and one false switch turns the result false.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace lk {

CanvasGroup::State CanvasGroup::Apply(State inherited) const {
    const float own = Mathf::Clamp01(alpha);
    if (ignoreParentGroups) return {own, interactable, blocksRaycasts};
    return {inherited.alpha * own, inherited.interactable && interactable,
            inherited.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
    // Collected from the object up, applied from the top down.
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* o = &object; o; o = detail::ParentObject(*o)) {
        bool stop = false;
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            chain.push_back(group);
            // Only noted here, so the object's remaining groups are still collected before the
            // climb ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    // With no enabled group the defaults stand: opaque, interactable and blocking.
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state = (*it)->Apply(state);
    return state;
}

}  // namespace lk
