#pragma once

#include <string>

namespace lk {

// Numbers as the game's labels print them.
struct NumberText {
    // The shortest decimal text that reads back as the same float: 0.12f as "0.12", 2.0f as "2",
    // 12.5f as "12.5", never in exponent form. Labels show a stat exactly as the two-decimal
    // setters stored it.
    static std::string Shortest(float value);
};

}  // namespace lk
