#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace lk {

// Gives the press-and-hold tip on the same button its text in the player's language the first
// time it runs, as UtlitLang does for a label: the table is filled only once the scene is up, so
// a scene builder cannot put the text there itself. A key the table lacks stays as the tip.
class LocalisedTip : public Behaviour<LocalisedTip> {
  public:
    std::string LangKey;

    void Start() override;
};

}  // namespace lk
