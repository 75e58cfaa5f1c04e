#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommandStep.h"
#include "platform/input/KeyCode.h"

namespace lk {

// Reads a script, one command a line ('#' starts a comment, blank lines are skipped), and
// checks every line before anything runs: the command is known, it has the arguments it needs
// and each reads as what it must be. A call of an operation the table knows must also have the
// table's number of arguments; one it does not know is refused when it would run.
class ScriptCommandParser {
  public:
    // window: the script runs in the game's window (only there can it take screenshots).
    // On a bad line: nothing, and error names the line's number and text and what is wrong.
    static std::optional<std::vector<ScriptCommandStep>> Parse(std::string_view script, bool window,
                                                               std::string& error);

    // The key of a KeyCode name ("Escape", "A", "Alpha1"); nothing for an unknown name.
    static std::optional<KeyCode> KeyByName(std::string_view name);
};

}  // namespace lk
