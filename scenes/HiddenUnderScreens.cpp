/*
 * Compares the canvas's enabled state with whether a listed screen is active and acts only when
 * they disagree, so the callback runs once per uncovering, not every frame.
 */
#include "scenes/HiddenUnderScreens.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lk {

bool HiddenUnderScreens::AnyScreenShown() const {
    return std::any_of(screens.begin(), screens.end(), [](const Ref<GameObject>& screen) {
        return screen && screen->activeInHierarchy();
    });
}

void HiddenUnderScreens::Apply() {
    if (!canvas) return;
    const bool show = !AnyScreenShown();
    if (canvas->enabled() == show) return;
    canvas->SetEnabled(show);
    if (show && onUncovered) onUncovered();
}

}  // namespace lk
