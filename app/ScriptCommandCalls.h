#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

// The operations the screens bind to their controls, by their names ("MainMenu.PurchaseTurret"),
// each run on the live instance as its control runs it. One table: a newly bound operation is
// one more line in it.
struct ScriptCommandCall {
    std::string_view name;  // Class.Operation
    int arguments = 0;      // how many whole numbers it takes
    // False, with the reason in error, when there is no live instance or an argument is one no
    // control of the screen passes (an entry the list does not have).
    std::function<bool(std::span<const int> arguments, std::string& error)> run;
};

class ScriptCommandCalls {
  public:
    static const std::vector<ScriptCommandCall>& All();
    // Null when the table has no such operation.
    static const ScriptCommandCall* Find(std::string_view name);
};

}  // namespace lk
