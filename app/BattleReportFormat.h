#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BattleRunner.h"

namespace lk {

// How the battle and campaign tools print a battle, and the turret list they both take.
class BattleReportFormat {
  public:
    static std::string LevelName(int mainLevel, int subLevel);
    // "I,J,...": 1 to 5 different turret indices; the error names the text.
    static bool ParseTurrets(const std::string& text, std::vector<int>& out, std::string& error);
    // The indices name turrets of the loaded content.
    static bool TurretsInContent(const std::vector<int>& turrets, const BattleSceneContent& content,
                                 std::string& error);

    static nlohmann::ordered_json Json(const BattleRunner::Report& report);
    // A few lines for a person.
    static void Summary(const BattleRunner::Report& report, std::ostream& out);
    // One line per battle of a campaign.
    static void Line(const BattleRunner::Report& report, std::ostream& out);
};

}  // namespace lk
