#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class Canvas;
class GameObject;

// A canvas drawn above the menu that must not lie over the screens a player has to answer first
// (the health advisory, the consent dialog and its document viewer): it is switched off while
// one of them shows, and on again once they are gone.
class HiddenUnderScreens : public Behaviour<HiddenUnderScreens> {
  public:
    Ref<Canvas> canvas;
    std::vector<Ref<GameObject>> screens;
    // Called each time the last of the screens goes away and the canvas shows again.
    std::function<void()> onUncovered;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    bool AnyScreenShown() const;

  private:
    void Apply();
};

}  // namespace lk
