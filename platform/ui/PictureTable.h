#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace lk {

// The pictures screen images name: their size in pixels (for SetNativeSize and preserveAspect)
// and, where taps must follow the picture's shape, its opacity at a point. The front end loads
// the real pictures by the same names. Filled by the scene set-up; Clear restores the
// program-start state (empty).
class PictureTable {
  public:
    // Opacity 0..1 at a point given in shares of the picture (0..1 from its lower left corner).
    using AlphaAt = std::function<float(Vector2 uv)>;
    struct Picture {
        Vector2 size;
        AlphaAt alphaAt;  // empty: opaque everywhere
    };

    static void Register(std::string name, Vector2 size, AlphaAt alphaAt = {});
    // Null when no picture has that name.
    static const Picture* Find(std::string_view name);
    static float AlphaOf(std::string_view name, Vector2 uv);
    static void Clear();
};

}  // namespace lk
