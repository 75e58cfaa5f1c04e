#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Listeners.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace lk {

// The floating text popup, the game's way of reporting a refused action. One persistent
// instance: a copy that a later scene brings destroys itself. Popups come from the pool
// "TextPopup" and all show at the same place; popups close together simply overlap.
class TextPopup : public Behaviour<TextPopup> {
  public:
    static constexpr std::string_view kPoolId = "TextPopup";
    static constexpr float kReleaseSeconds = 10.0f;  // game time until back in the pool
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr float kFadeDelaySeconds = 3.0f;  // real time, so it fades while paused
    static constexpr float kFadeSeconds = 0.3f;
    static inline const Vector2 kAnchoredPosition{0.0f, 300.0f};

    static inline Ref<TextPopup> instance;
    // Each popup shown: the text id it was asked for (empty when the text came as it stands)
    // and the text it shows.
    static inline Listeners<std::string_view, std::string_view> onShown;

    // One popup: a rectangle with a canvas group and a text label among its children.
    Ref<GameObject> popupTextObject;
    // The parent under which popups are placed.
    Ref<RectTransform> canvasObj;

    void Awake() override;

    // With ison false, text is a text id and shows the table's text when the table holds it;
    // with ison true it shows unchanged.
    void GeneratePopup(std::string_view text, bool ison);

    static void ResetStatics() { instance.Reset(); }
};

}  // namespace lk
