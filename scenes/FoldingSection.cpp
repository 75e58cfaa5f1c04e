#include "scenes/FoldingSection.h"

#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/visual/Animator.h"

namespace lk {

float FoldingSection::OpenShare() const {
    if (!animator) return 0.0f;
    const float progress = Mathf::Clamp01(animator->GetCurrentNormalizedTime());
    if (animator->IsInState(openState)) return progress;
    if (animator->IsInState(closeState)) return 1.0f - progress;
    return 0.0f;
}

void FoldingSection::Update() {
    if (!group) return;
    const float share = OpenShare();
    group->alpha = share;
    // Half unfolded it takes taps: the player sees the sliders by then.
    group->interactable = group->blocksRaycasts = share >= 0.5f;
}

}  // namespace lk
