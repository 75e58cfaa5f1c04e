#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace lk {

// Fills the label on its object, when it first runs, with the texts of several keys from the
// localisation table joined by a separator (a column of captions, "a\n\nb\n\nc"). A key the
// table lacks shows as the key.
class LocalisedLines : public Behaviour<LocalisedLines> {
  public:
    std::vector<std::string> keys;
    std::string separator = "\n";

    void Start() override;
    // The joined texts as the table holds them now.
    std::string Joined() const;
};

}  // namespace lk
