/*
 * Steps an index through a list of entries and fires events on arrival. The arrows, Select and, if
 * asked to, Start go through Show, which expects an index already checked against the list.
 * UpdateUI and a plain Start move the index silently.
 */
#include "platform/ui/HorizontalSelector.h"

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"

namespace lk {

void HorizontalSelector::Start() {
    if (itemList.empty()) return;
    index = Mathf::Clamp(defaultIndex, 0, static_cast<int>(itemList.size()) - 1);
    if (invokeAtStart) Show(index);
}

void HorizontalSelector::PreviousClick() {
    const int count = static_cast<int>(itemList.size());
    if (count == 0) return;
    // From entry 0 of three this goes to entry 2.
    Show(index <= 0 ? count - 1 : index - 1);
}

void HorizontalSelector::ForwardClick() {
    const int count = static_cast<int>(itemList.size());
    if (count == 0) return;
    // Testing with >= also brings an index left beyond a shortened list back to 0.
    Show(index >= count - 1 ? 0 : index + 1);
}

void HorizontalSelector::Select(int i) {
    if (i < 0 || i >= static_cast<int>(itemList.size())) {
        Debug::LogError("HorizontalSelector '" + name() + "': no entry " + std::to_string(i) +
                        " (it has " + std::to_string(itemList.size()) + ")");
        return;
    }
    Show(i);
}

void HorizontalSelector::Show(int i) {
    // Set before the events so that listeners reading index or current() see the new entry.
    // Showing the entry already shown fires them again.
    index = i;
    // Copied out first: an action may add entries and move the list.
    const UiEvent<> action = itemList[static_cast<std::size_t>(i)].onItemSelect;
    action.Invoke();
    onValueChanged.Invoke(i);
}

HorizontalSelector::Item& HorizontalSelector::CreateNewItem(std::string title,
                                                            std::string picture) {
    itemList.push_back(Item{std::move(title), std::move(picture), {}});
    // The reference holds until itemList next grows or is changed, as the vector may then move its
    // entries.
    return itemList.back();
}

void HorizontalSelector::UpdateUI() {
    const int count = static_cast<int>(itemList.size());
    index = count == 0 ? 0 : Mathf::Clamp(index, 0, count - 1);
}

const HorizontalSelector::Item* HorizontalSelector::current() const {
    // The index is public and the list may have shrunk, so both bounds are checked on each call.
    if (index < 0 || index >= static_cast<int>(itemList.size())) return nullptr;
    return &itemList[static_cast<std::size_t>(index)];
}

}  // namespace lk
