#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/BattleRunner.h"
#include "journal/Journal.h"

namespace lk {

// `lanekeep replay --window`: the journal's battle in the game's window (of the size it was
// played at), each frame with the journal's own time step and input, `speed` times as fast as
// it was played. The window closes
// by itself once the journal is over and the results have shown. The report is the headless
// replay's; nothing (and error) when the window cannot open or the header does not fit.
class ReplayWindow {
  public:
    static std::optional<BattleRunner::Report> Run(const BattleRunner& runner,
                                                   std::shared_ptr<const Journal> journal,
                                                   double speed, std::string& error);
};

}  // namespace lk
