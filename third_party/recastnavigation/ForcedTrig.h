// Forced into every source of the browser build's copy of Detour (cmake/LanekeepWeb.cmake).
// The desktop build links Debian's Detour, whose avoidance sampling turns its pattern with
// glibc's cosf and sinf; emscripten's musl rounds sin(2 pi / 31) the other way. Here both go
// through the game's portable set, which agrees with glibc on every angle the sampling asks
// for (1 to 32 divisions, and half of each) but that one, where glibc's value is the one a
// hair further off (0.506 units in the last place against 0.494). tests/platform checks the
// whole set against the native library.
#pragma once

#ifdef __cplusplus
#include <math.h>
#include <cmath>

#include "platform/math/PortableMath.h"

namespace lk::detour {

inline float Cosf(float x) {
    return PortableMath::Cos(x);
}
inline float Sinf(float x) {
    if (x == 0x1.9f1878p-3f) return 0x1.9c4266p-3f;  // glibc's sin(2 pi / 31)
    return PortableMath::Sin(x);
}

}  // namespace lk::detour

#define cosf(x) ::lk::detour::Cosf(x)
#define sinf(x) ::lk::detour::Sinf(x)
#endif
