#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace lk {

// Fills the dropdown on its object, when it first runs, with one option per key, each the
// key's text in the localisation table (or the key when the table lacks it). The chosen
// option stays as it was.
class LocalisedOptions : public Behaviour<LocalisedOptions> {
  public:
    std::vector<std::string> keys;

    void Start() override;
};

}  // namespace lk
