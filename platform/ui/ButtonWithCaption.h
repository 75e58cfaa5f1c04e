#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace lk {

// A button with a caption. The caption lives in buttonText; UpdateUI copies it into the first
// text label under the button (if there is one), which is what gets drawn.
class ButtonWithCaption : public Behaviour<ButtonWithCaption, Button> {
  public:
    std::string buttonText;

    void SetText(std::string text);
    void UpdateUI();

    void Start() override { UpdateUI(); }
};

}  // namespace lk
