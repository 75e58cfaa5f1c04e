#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"

namespace lk {

// Reads the JSON of a content file or text resource. Every error of the reader (bad syntax, a
// number beyond a double, a truncated file) is caught and said in terms a designer can follow:
// where the reader stopped, as the entry and field it was reading, and what it found.
class ContentJson {
  public:
    // One step of the way down to a value: a member's name, or an element's index.
    struct Step {
        std::string key;
        std::size_t index = 0;
        bool element = false;
        std::string name;  // an entry object's "name" member, once it was read
    };
    struct Error {
        std::vector<Step> path;  // outermost first; where the reader stopped
        std::string message;     // "not valid JSON: number overflow parsing '1e400'"

        // "cards[1].cross.roads", for messages of their own.
        std::string Where() const;
    };
    // Entries of a top-level list are named as the file's loader names them: the elements of
    // `list` ("monsters") become "<word> <index>" ("entry 2 \"Stone Crawler\"").
    struct Entries {
        std::string_view list;
        std::string_view word = "entry";
    };

    // The parsed text, or nothing and the error.
    static std::optional<nlohmann::json> Parse(std::string_view text, Error& error);
    // The parsed text, or a discarded value with one problem of `file` added: its entry and
    // field name the place the reader stopped.
    static nlohmann::json Parse(std::string_view text, std::string_view file,
                                std::vector<ContentProblem>& problems,
                                std::optional<Entries> entries = std::nullopt);
};

}  // namespace lk
