#pragma once

#include <string>
#include <string_view>

namespace lk {

// What a script does to a screen control, found by its hierarchy path ("Canvas/Lobby/Play"),
// as a player would: only a control that is there, shown (active, not faded out by its canvas
// groups) and interactable takes it. On anything else: false, and error says what stood in the
// way.
class ScriptCommandControls {
  public:
    // A tap on the control, as EventSystem::Press gives it.
    static bool Press(std::string_view path, std::string& error);
    // Entry `index` of a dropdown (its list closes, onValueChanged runs when the choice
    // changed) or of a horizontal selector (the entry's action, then onValueChanged).
    static bool Choose(std::string_view path, int index, std::string& error);
    // A slider (or dial) moved to value, with its value-changed event; the value must lie in
    // the control's range.
    static bool Slide(std::string_view path, float value, std::string& error);
};

}  // namespace lk
