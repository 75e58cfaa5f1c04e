#pragma once

#include <string>

namespace lk {

// A fixed label that fills itself from the localisation table the first time it runs.
// `tx` stands for the label's text until the label component exists to hold it.
class UtlitLang {
  public:
    std::string LangKey;
    std::string tx;

    // A key the table lacks leaves the label's editor text as it is; the label is filled once.
    void Start();
};

}  // namespace lk
