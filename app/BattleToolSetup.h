#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "app/BattleRunner.h"
#include "app/ToolUsage.h"

namespace lk {

// What the battle and campaign tools do before and around their battles.
namespace battletool {

// The runner over the installed content with the equipped turrets checked against it; nothing
// when either fails, the reason on err and the tool's exit status in `status`.
std::optional<BattleRunner> LoadRunner(const ToolUsage& usage, const std::vector<int>& turrets,
                                       std::ostream& err, int& status);

// While it lives, the battle's own log lines stay off the terminal (they would drown the
// report); the errors among them are repeated under the tool's name when it goes.
class QuietLog {
  public:
    QuietLog(const ToolUsage& usage, std::ostream& err);
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    const ToolUsage& usage_;
    std::ostream& err_;
};

}  // namespace battletool
}  // namespace lk
