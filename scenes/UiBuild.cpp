#include "scenes/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace lk::uibuild {

GameObject& Control(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                    Vector2 anchor) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.rectTransform()->StretchToParent();
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

CanvasGroup& HiddenGroup(GameObject& object) {
    auto& group = object.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

}  // namespace lk::uibuild
