#include "services/PopupTemplate.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lk {

GameObject& MakePopupTemplate(Engine& engine) {
    GameObject& popup = engine.CreateTemplate(std::string(kPopupTemplateName), /*ui=*/true);
    RectTransform& rect = *popup.rectTransform();
    // Wide enough for the tutorial's longest line at this size.
    rect.sizeDelta = {1400.0f, 90.0f};
    // Starts small so that the elastic scale-in pops it up the first time it is shown.
    popup.transform().SetLocalScale({0.5f, 0.5f, 1.0f});

    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;

    Image& background = popup.AddComponent<Image>();
    // Dark enough that the text of a popup still fading under a newer one hardly shows.
    background.color = Color{0.0f, 0.0f, 0.0f, 0.95f};
    background.raycastTarget = false;

    GameObject& labelObject = GameObject::CreateUI("Text", &popup.transform());
    labelObject.rectTransform()->StretchToParent();
    Text& label = labelObject.AddComponent<Text>();
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::white();
    label.raycastTarget = false;
    return popup;
}

}  // namespace lk
