#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/UiEvent.h"

namespace lk {

// A row of entries seen one at a time, with previous and next arrows that wrap around at both
// ends. Moving to an entry runs that entry's own action, then onValueChanged with the index.
class HorizontalSelector : public Behaviour<HorizontalSelector> {
  public:
    struct Item {
        std::string itemTitle;
        std::string picture;  // optional picture name
        UiEvent<> onItemSelect;
    };

    std::vector<Item> itemList;
    int index = 0;
    int defaultIndex = 0;
    bool invokeAtStart = false;  // run the default entry's action when the control starts
    UiEvent<int> onValueChanged;

    void PreviousClick();
    void ForwardClick();
    // Shows entry i and runs its action; an index outside the list is logged and ignored.
    void Select(int i);
    Item& CreateNewItem(std::string title, std::string picture = {});
    // After the entries changed: keeps the index inside the list.
    void UpdateUI();
    // The entry shown, or null when there are none.
    const Item* current() const;

    void Start() override;

  private:
    void Show(int i);
};

}  // namespace lk
