#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace lk {

// A list of options of which one is chosen. A tap opens the list below the control: a child
// "Dropdown List" with one button per option ("Item 0", "Item 1", ...), each with an image and a
// "Label" text; tapping an item chooses it and closes the list, tapping the control again
// closes it unchanged.
class Dropdown : public Behaviour<Dropdown, Selectable>, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;  // optional picture name
    };
    static constexpr const char* kListName = "Dropdown List";

    std::vector<OptionData> options;
    float itemHeight = 60.0f;  // canvas units per option row
    std::string captionText;   // the chosen option's text, as shown on the control
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped into the options; onValueChanged only when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void ClearOptions();
    void AddOptions(const std::vector<OptionData>& more);
    void AddOptions(const std::vector<std::string>& texts);
    void RefreshShownValue();

    bool expanded() const;
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& eventData) override;
    // A list left open when the control was switched off closes when it comes back.
    void OnEnable() override { Hide(); }

  private:
    int Clamp(int v) const;

    int value_ = 0;
};

}  // namespace lk
