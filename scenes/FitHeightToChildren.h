#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// Keeps a vertical list as tall as its laid-out children (with the list's padding and spacing),
// so the scroll view around it scrolls exactly as far as the list reaches, also while an entry
// grows or shrinks. The list is anchored at its top and grows downwards. When the height
// changes, the scroll view above is brought back inside the list.
class FitHeightToChildren : public Behaviour<FitHeightToChildren> {
  public:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // The height the list needs now.
    float NeededHeight() const;
    void Fit();
};

}  // namespace lk
