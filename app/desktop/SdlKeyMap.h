#pragma once

#include <SDL_keycode.h>

#include "platform/input/KeyCode.h"

namespace lk {

// The engine's name for an SDL key; None for keys the game does not know.
KeyCode SdlKeyToKeyCode(SDL_Keycode key);

}  // namespace lk
