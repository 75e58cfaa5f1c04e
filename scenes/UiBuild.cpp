/*
 * Builds named screen objects under a parent and sets their layout, picture, text and touch
 * behaviour in one call. Control places an object at a point with a size, and Picture and TextAt
 * add their component to what it returns; Label and Stretch fill the parent instead. TextButton
 * stacks these: a Picture as the face, a localised Label inside it and a Button on the face.
 * Nothing is kept here.
 */
#include "scenes/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/UtlitLang.h"

namespace lk::uibuild {

GameObject& Control(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                    Vector2 anchor) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rect = *object.rectTransform();
    // Both anchors on one point keep the size independent of the parent's: sizeDelta is then the
    // control's own size, not a margin added to a stretched one.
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
    // Alpha alone would only hide the group; its controls would still take taps, so both switches
    // go off with it.
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

GameObject& Stretch(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.rectTransform()->StretchToParent();
    return object;
}

Image& Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
               Color color, const std::string& sprite, Vector2 anchor) {
    auto& image = Control(name, parent, position, size, anchor).AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Text& TextAt(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
             const std::string& text, int fontSize, TextAnchor alignment, Vector2 anchor) {
    auto& label = Control(name, parent, position, size, anchor).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

Text& Localise(Text& label, std::string_view key) {
    label.text = std::string(key);
    label.gameObject().AddComponent<UtlitLang>().LangKey = std::string(key);
    return label;
}

Button& TextButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                   Color color, std::string_view captionKey, int fontSize, Vector2 anchor) {
    Image& face = Picture(name, parent, position, size, color, "Button", anchor);
    // An empty key makes a button without a caption child. Otherwise the label starts empty
    // because Localise writes the key into it straight away.
    if (!captionKey.empty()) Localise(Label("Label", face.transform(), "", fontSize), captionKey);
    return face.gameObject().AddComponent<Button>();
}

}  // namespace lk::uibuild
