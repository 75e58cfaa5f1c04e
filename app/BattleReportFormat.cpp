/*
 * Turns a turret list from the command line into indices and a finished battle's report into text
 * or JSON. The two turret checks are meant to run in order: the first settles syntax, count and
 * repeats without any content loaded, the second compares the indices with the content. The output
 * methods only read the report, which BattleRunner fills, and share nothing but the level's
 * spelling. The JSON form also serves as the closing record of a battle's journal.
 */
#include "app/BattleReportFormat.h"

#include <ostream>
#include <set>

#include "app/ToolArguments.h"

namespace lk {

// Clears `out` first and fills it as it reads, so after a failure it may hold part of the list;
// use it only when the result is true.
bool BattleReportFormat::ParseTurrets(const std::string& text, std::vector<int>& out,
                                      std::string& error) {
    constexpr std::size_t kMaxEquipped = 5;
    out.clear();
    // Ends only by the break at the last item or by an error. For "3,1" the first pass takes "3"
    // and sets start to 2; the second finds no comma, takes "1" and stops.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        long long n = 0;
        const std::string_view item(text.data() + start,
                                    (comma == std::string::npos ? text.size() : comma) - start);
        if (!ToolArguments::ParseWhole(item, 0, 1000, n)) {
            error = "--turrets must be turret indices separated by commas, not '" + text + "'";
            return false;
        }
        out.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The set serves only to find repeats: "3,3" gives two entries but one distinct value and is
    // refused. The vector keeps the order typed. No lower bound is tested because the loop cannot
    // break before pushing one item.
    const std::set<int> distinct(out.begin(), out.end());
    if (out.size() > kMaxEquipped || distinct.size() != out.size()) {
        error = "--turrets must name 1 to 5 different turrets, not '" + text + "'";
        return false;
    }
    return true;
}

// Must pass before a battle starts, since BattleRunner indexes the content's turrets with these
// numbers unchecked. Only the upper bound is tested, so the indices must already be non-negative.
// With 4 turrets, 3 passes and 4 fails.
bool BattleReportFormat::TurretsInContent(const std::vector<int>& turrets,
                                          const BattleSceneContent& content, std::string& error) {
    for (const int index : turrets) {
        if (index >= static_cast<int>(content.units.turrets.size())) {
            error = "--turrets names turret " + std::to_string(index) + " but the content has " +
                    std::to_string(content.units.turrets.size());
            return false;
        }
    }
    return true;
}

std::string BattleReportFormat::LevelName(int mainLevel, int subLevel) {
    return std::to_string(mainLevel) + "-" + std::to_string(subLevel);
}

// The ordered type keeps the keys in the order assigned here. Whether the battle finished has no
// key; the journal's closing line carries that separately.
nlohmann::ordered_json BattleReportFormat::Json(const BattleRunner::Report& report) {
    using Json = nlohmann::ordered_json;
    const BattleRunner::Request& r = report.request;
    Json out;
    out["card"] = r.card;
    out["difficulty"] = r.difficulty;
    out["level"] = LevelName(r.mainLevel, r.subLevel);
    out["seed"] = r.seed;
    out["bot"] = std::string(BattleBot::Name(r.bot));
    out["currentLevel"] = report.currentLevel;
    out["waveCount"] = report.waveCount;
    out["monsterDifficultyMul"] = report.monsterDifficultyMul;
    Json waves = Json::array();
    for (const auto& wave : report.waves) {
        // A braced list of pairs that each start with a string becomes a JSON object, so each wave
        // is one object in the array.
        waves.push_back(
            {{"kind", wave.kind}, {"monsters", wave.monsters}, {"special", wave.special}});
    }
    out["waves"] = waves;
    out["result"] = report.victory ? "victory" : "defeat";
    out["kills"] = report.kills;
    // Read when the results begin; finalExp and finalCash come from the same director fields once
    // the results' buttons can be pressed.
    out["expGained"] = report.expGained;
    out["cashGained"] = report.cashGained;
    out["finalExp"] = report.finalExp;
    out["finalCash"] = report.finalCash;
    out["wonBefore"] = report.wonBefore;
    out["marks"] = report.marks;
    out["advanced"] = report.advanced;
    out["next"] = LevelName(report.nextMain, report.nextSub);
    out["towerHP"] = report.towerHP;
    out["towerMaxHP"] = report.towerMaxHP;
    out["gold"] = report.gold;
    out["turretsPlaced"] = report.turretsPlaced;
    out["upgrades"] = report.upgrades;
    out["seenMonsters"] = report.seenMonsters;
    out["gunPartsDiscovered"] = report.gunPartsDiscovered;
    out["endless"] = r.endless;
    out["wavesSurvived"] = report.wavesSurvived;
    out["bestWave"] = report.bestWave;
    out["frames"] = report.frames;
    out["gameSeconds"] = report.gameSeconds;
    out["wallSeconds"] = report.wallSeconds;
    return out;
}

void BattleReportFormat::Summary(const BattleRunner::Report& report, std::ostream& out) {
    const BattleRunner::Request& r = report.request;
    out << "battle: card " << r.card << ", difficulty " << r.difficulty << ", level "
        << LevelName(r.mainLevel, r.subLevel) << ", seed " << r.seed << ", bot "
        << BattleBot::Name(r.bot) << "\n";
    if (r.endless) {
        out << "endless: " << report.wavesSurvived << " waves survived (best wave "
            << report.bestWave << "), " << report.kills << " kills\n";
    } else {
        // The waves counted are those that began, including the one under way when the tower fell:
        // a loss during wave 4 of 10 reads "defeat after 4 of 10 waves".
        out << (report.victory ? "victory" : "defeat") << " after " << report.waves.size() << " of "
            << report.waveCount << " waves, " << report.kills << " kills\n";
    }
    out << "tower " << report.towerHP << " / " << report.towerMaxHP << ", gold " << report.gold
        << ", " << report.turretsPlaced << " turrets, " << report.upgrades << " upgrades\n";
    out << "rewards: " << report.finalExp << " experience, " << report.finalCash << " cash ("
        << report.expGained << " and " << report.cashGained << " earned"
        << (report.wonBefore ? ", won before" : "") << "), " << report.marks << " marks\n";
    out << "next: " << LevelName(report.nextMain, report.nextSub)
        << (report.advanced ? " (the card's furthest level moved on)" : "") << "\n";
    // The test avoids dividing by zero when no wall time was measured; 90 game seconds in 1.5 s
    // print as 60x.
    out << report.frames << " frames, " << report.gameSeconds << " game seconds in "
        << report.wallSeconds << " s ("
        << (report.wallSeconds > 0.0 ? report.gameSeconds / report.wallSeconds : 0.0)
        << "x real time)\n";
}

void BattleReportFormat::Line(const BattleRunner::Report& report, std::ostream& out) {
    const BattleRunner::Request& r = report.request;
    out << LevelName(r.mainLevel, r.subLevel) << ": " << (report.victory ? "victory" : "defeat")
        << ", tower " << report.towerHP << " / " << report.towerMaxHP << ", " << report.kills
        << " kills, " << report.turretsPlaced << " turrets, " << report.upgrades << " upgrades, "
        << report.finalExp << " experience, " << report.finalCash << " cash"
        << (report.wonBefore ? " (won before)" : "") << ", " << report.marks << " marks, next "
        << LevelName(report.nextMain, report.nextSub) << (report.advanced ? " (advanced)" : "")
        << "\n";
}

}  // namespace lk
