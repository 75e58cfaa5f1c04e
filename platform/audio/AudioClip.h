#pragma once

#include <string>

namespace lk {

// A sound by name. The sound itself is made by the front end from the name; the game only needs
// the name and how long the sound lasts (from content). An empty name is "no clip".
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

}  // namespace lk
