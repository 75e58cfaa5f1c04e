/*
 * Each component holds its own index in the list, so Remove clears one known place without a
 * search, and Compact must rewrite those indices after squeezing.
 */
#include "platform/core/ComponentList.h"

#include "platform/core/Component.h"

namespace lk {

int& ComponentList::SlotOf(Component& c) const {
    return c.frameSlots_[static_cast<std::size_t>(hook_)];
}

void ComponentList::Add(Component& c) {
    SlotOf(c) = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void ComponentList::Remove(Component& c) {
    int& slot = SlotOf(c);
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
}

void ComponentList::Compact() {
    // With 100 entries this waits for 58 holes; a list under 16 entries is never squeezed.
    if (holes_ * 2 < static_cast<int>(items_.size()) + 16) return;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i)
        SlotOf(*items_[i]) = static_cast<int>(i);
    holes_ = 0;
}

}  // namespace lk
