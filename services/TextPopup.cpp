/*
 * Shows short messages as pooled popups that scale in, wait and fade out. GeneratePopup settles
 * the wording, takes an object from ObjectTool with a timed release, and passes a setup callback
 * that resets, places, animates and labels it. Animation runs on real time but the release on game
 * time, so a faded popup can stay active for a long while during a pause.
 */
#include "services/TextPopup.h"

#include <string>

#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "services/ObjectTool.h"

namespace lk {

namespace {

// Pops the popup in and fades it on the real clock, so a paused game still loses its popups.
void AnimateOnRealClock(Transform& popup, const Ref<CanvasGroup>& group) {
    Tween::Scale(popup, Vector3::one(), TextPopup::kScaleSeconds)
        .SetEase(Ease::InOutElastic)
        .SetIgnoreTimeScale();
    if (!group) return;
    // The fade covers 3.0 to 3.3 seconds after the popup appears. Both callbacks test the Ref
    // because the group may be destroyed before then.
    Tween::Property(
        *group, [group] { return group ? group->alpha : 0.0f; },
        [group](float alpha) {
            if (group) group->alpha = alpha;
        },
        0.0f, TextPopup::kFadeSeconds)
        .SetDelay(TextPopup::kFadeDelaySeconds)
        .SetIgnoreTimeScale();
}

}  // namespace

void TextPopup::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance.Reset(this);
    DontDestroyOnLoad(gameObject());
}

void TextPopup::GeneratePopup(std::string_view text, bool ison) {
    if (!popupTextObject) {
        Debug::LogError("TextPopup: no popup template set; popup \"" + std::string(text) +
                        "\" not shown");
        return;
    }
    std::string shown(text);
    if (!ison) {
        LanguageManager::_instance();  // the table is loaded when the service is created
        // The id doubles as the fallback, so an id missing from the table is shown as it stands.
        shown = LanguageManager::TextOr(text, text);
    }

    Ref<RectTransform> parent = canvasObj;
    auto setUp = [parent, shown](Transform& popup) {
        GameObject& object = popup.gameObject();
        Ref<CanvasGroup> group(object.GetComponent<CanvasGroup>());
        // A reused popup comes back with the alpha its last fade left, normally 0, and would stay
        // invisible without this.
        if (group) group->alpha = 1.0f;
        popup.SetParent(parent.get(), false);
        // A reused popup draws over the ones still fading, its plate dimming their text.
        popup.SetAsLastSibling();
        if (RectTransform* rect = object.rectTransform())
            rect->anchoredPosition = kAnchoredPosition;
        AnimateOnRealClock(popup, group);
        if (Text* label = object.GetComponentInChildren<Text>()) {
            label->text = shown;
        } else {
            Debug::LogWarning("TextPopup: the popup has no text label for \"" + shown + "\"");
        }
    };
    ObjectTool::_instance().AddObjectPo(kPoolId, *popupTextObject, kReleaseSeconds, setUp, [] {});
    // Sent after the setup has run. For ison true the id is empty and only the shown text is
    // filled in.
    onShown.Notify(ison ? std::string_view() : text, shown);
}

}  // namespace lk
