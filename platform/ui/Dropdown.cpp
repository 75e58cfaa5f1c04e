/*
 * Keeps a chosen index and its caption in step with a list of options, and builds the pop-up from
 * game objects whenever it opens. Methods that change the index or the options end in
 * RefreshShownValue; code that edits options directly has to call it too. There is no open flag:
 * the child named kListName is the state, which Show creates, expanded looks up and Hide retires.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lk {

// With three options 7 becomes 2 and -1 becomes 0. An empty list is handled apart because its
// upper bound would be -1.
int Dropdown::Clamp(int v) const {
    return options.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    // Compares stored indices, not the request: asking for 9 when the last option is already
    // chosen notifies nobody.
    const int before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Options may have shrunk since the index was set, so it is clamped again before it is used as
    // a subscript.
    value_ = Clamp(value_);
    captionText = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)].text;
}

bool Dropdown::expanded() const {
    Transform* list = transform().Find(kListName);
    return list && list->gameObject().activeSelf();
}

void Dropdown::Show() {
    if (expanded() || !IsInteractable() || options.empty()) return;
    GameObject& list = GameObject::CreateUI(kListName, &transform());
    RectTransform& listRect = *list.rectTransform();
    const float rows = static_cast<float>(options.size());
    // Anchored to the control's bottom edge with its pivot at the top, the list hangs below: three
    // rows of 60 make it 180 high.
    listRect.anchorMin = {0.0f, 0.0f};
    listRect.anchorMax = {1.0f, 0.0f};
    listRect.pivot = {0.5f, 1.0f};
    listRect.sizeDelta = {0.0f, itemHeight * rows};
    list.AddComponent<Image>();
    const Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::CreateUI("Item " + std::to_string(i), &list.transform());
        RectTransform& r = *item.rectTransform();
        r.anchorMin = {0.0f, 1.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.pivot = {0.5f, 1.0f};
        r.sizeDelta = {0.0f, itemHeight};
        // Rows stack downwards from the list's top edge: item 2 at height 60 sits at -120.
        r.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        item.AddComponent<Image>().sprite = options[i].image;
        const int chosen = static_cast<int>(i);
        item.AddComponent<Button>().onClick.AddListener([self, chosen] {
            if (!self) return;
            self->SetValue(chosen);
            self->Hide();
        });
        GameObject& label = GameObject::CreateUI("Label", &item.transform());
        label.rectTransform()->StretchToParent();
        Text& text = label.AddComponent<Text>();
        text.text = options[i].text;
        text.alignment = TextAnchor::MiddleLeft;
    }
}

void Dropdown::Hide() {
    Transform* list = transform().Find(kListName);
    if (!list) return;
    // Hidden at once (no more taps), gone at the end of the frame.
    list->gameObject().SetActive(false);
    // The object keeps existing until the frame ends, so it gives up its name now; a Show in the
    // same frame can then build a new list that Find tells apart from this one.
    list->gameObject().name += " (closed)";
    Destroy(list->gameObject());
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (expanded()) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace lk
