#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// The settings panel's language list (0 中文, 1 English) on the dropdown of its object: it shows
// the language the texts are in when it first runs, and a pick stores the language, refills the
// table and reloads the menu, so that every label is written again in it.
class LanguagePicker : public Behaviour<LanguagePicker> {
  public:
    void Start() override;
    // What the dropdown's value-changed event calls.
    static void Choose(int index);
};

}  // namespace lk
