#pragma once

#include <cstddef>
#include <vector>

namespace lk {

class Component;

// Components that take one per-frame hook, in the order they went live. Leaving makes a hole
// (the list may be walked while hooks run); holes are squeezed out between frames, keeping the
// order. Each component keeps its place in its slot for this list's hook.
class ComponentList {
  public:
    // `hook` is the index of the component's slot for this list (0 update, 1 fixed, 2 late).
    explicit ComponentList(int hook) : hook_(hook) {}

    void Add(Component& c);
    void Remove(Component& c);
    void Compact();

    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }

  private:
    int& SlotOf(Component& c) const;

    int hook_;
    std::vector<Component*> items_;
    int holes_ = 0;
};

}  // namespace lk
