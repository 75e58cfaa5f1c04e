#pragma once

#include <string>

namespace lk {

// One thing wrong with a content file, named so a designer can find it: the file, the entry
// (its index and name) and the field.
struct ContentProblem {
    std::string file;
    std::string entry;
    std::string field;
    std::string message;

    std::string ToString() const {
        std::string text = file;
        if (!entry.empty()) text += ": " + entry;
        if (!field.empty()) text += ": field \"" + field + "\"";
        return text + ": " + message;
    }
};

}  // namespace lk
