#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace lk {

// A fixed label that fills itself from the localisation table the first time it runs. A key
// the table lacks leaves the label's editor text as it is; the label is filled once and does
// not follow later changes.
class UtlitLang : public Behaviour<UtlitLang> {
  public:
    std::string LangKey;
    // The label on the same object. Taken from the object when the component starts, so a copy
    // made from a template fills its own label, never the template's.
    Ref<Text> tx;

    void Start() override;
};

}  // namespace lk
