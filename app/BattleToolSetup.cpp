/*
 * Loads the installed content for a battle tool, turning a failed load into status 1 and unfit
 * turret indices into the status Refuse returns, and holds the log off the terminal while battles
 * run.
 */
#include "app/BattleToolSetup.h"

#include <ostream>
#include <string>

#include "app/BattleReportFormat.h"
#include "platform/log/Debug.h"
#include "scenes/ContentFolder.h"

namespace lk::battletool {

std::optional<BattleRunner> LoadRunner(const ToolUsage& usage, const std::vector<int>& turrets,
                                       std::ostream& err, int& status) {
    std::string error;
    auto content = BattleSceneContent::Load(ContentFolder(), error);
    if (!content) {
        err << "lanekeep " << usage.tool() << ": the content does not load:\n" << error;
        status = 1;
        return std::nullopt;
    }
    if (!BattleReportFormat::TurretsInContent(turrets, *content, error)) {
        status = usage.Refuse(error, err);
        return std::nullopt;
    }
    return std::optional<BattleRunner>(std::in_place, std::move(*content));
}

QuietLog::QuietLog(const ToolUsage& usage, std::ostream& err) : usage_(usage), err_(err) {
    Debug::SetEchoToStderr(false);
    // Emptying the recent lines here keeps errors logged before this object existed out of what
    // the destructor repeats.
    Debug::ClearRecent();
}

QuietLog::~QuietLog() {
    Debug::SetEchoToStderr(true);
    // The echo is back on by now, but only lines of level Error are repeated; the others stay
    // unprinted.
    for (const Debug::Line& line : Debug::Recent()) {
        if (line.level == Debug::Level::Error)
            err_ << "lanekeep " << usage_.tool() << ": logged: " << line.text << "\n";
    }
}

}  // namespace lk::battletool
