/*
 * Starts a tween of a panel's alpha and sets its input switches at once, without waiting for the
 * fade.
 */
#include "platform/ui/PanelFade.h"

#include "platform/core/GameObject.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace lk {

void FadePanel(const Ref<CanvasGroup>& panel, float target, float seconds) {
    if (!panel) return;
    Tween::Cancel(panel->gameObject());
    Tween::Property(
        *panel, [panel] { return panel ? panel->alpha : 0.0f; },
        [panel](float alpha) {
            if (panel) panel->alpha = alpha;
        },
        target, seconds)
        .SetIgnoreTimeScale();
    // An exact comparison: a target of 0.99 leaves the panel closed to taps.
    panel->interactable = target == 1.0f;
    panel->blocksRaycasts = target == 1.0f;
}

}  // namespace lk
