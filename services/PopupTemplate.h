#pragma once

#include <string_view>

namespace lk {

class Engine;
class GameObject;

// The popup template the scenes hand to TextPopup::popupTextObject: a rectangle with a canvas
// group and a dark background, and a child text label. It takes no taps: a popup stays on the
// screen, faded, until it goes back to its pool, and must not swallow the taps meant for the
// controls below it.
inline constexpr std::string_view kPopupTemplateName = "TextPopup";

GameObject& MakePopupTemplate(Engine& engine);

}  // namespace lk
