#include "battle/BattleContentLoader.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "data/ContentFieldReader.h"
#include "data/ContentJson.h"
#include "data/LevelData.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {

using Range = ContentRange;

// The ranges of docs/content.md, in seconds, hit points and world units. A battle is at most a
// few dozen waves: with the longest countdown and spawn gap it still ends well inside the
// tools' six hours of game time.
constexpr Range kWaveCountdown = Range::Above(0.0, 600.0);
constexpr Range kSpawnGap = Range::Above(0.0, 60.0);
constexpr Range kTimeline = Range::Above(0.0, 10'000.0);
constexpr Range kTowerHitPoints = Range::Above(0.0, 100'000.0);
constexpr Range kDamagePerTick = Range::From(0.0, 1e6);
constexpr Range kRopeSpacing = Range::Above(0.0, 10.0);
constexpr Range kLineWidth = Range::Above(0.0, 5.0);
constexpr Range kShortWhile = Range::Above(0.0, 60.0);
constexpr Range kSettle = Range::From(0.0, 60.0);
constexpr Range kAnimation = Range::Above(0.0, 10.0);
// Gold is an int; a start sum and a long battle's kills must stay far from its end.
constexpr long long kMaxStartGold = 1'000'000;
constexpr int kMaxRopePrice = 1'000'000;
constexpr int kMaxEarlyCallGold = 10'000;
// Strength compounds: 1 % a wave is barely felt, 50 % makes the second round a wall. Counts stay
// within what a map's crowd carries.
constexpr Range kStrengthPerWave = Range::From(0.01, 0.5);
constexpr int kMaxEndlessMonsters = 1'000;

std::string FileName() {
    return std::string(BattleContentLoader::kFile);
}

std::vector<int> ReadStartGold(ContentFieldReader& in, std::vector<ContentProblem>& problems) {
    std::vector<int> gold;
    const auto elements = in.Array("startGoldCount");
    const json* listed = in.Find("startGoldCount");
    if (elements.empty() && !(listed && listed->is_array())) return gold;  // reported already
    if (elements.size() != BattleContentLoader::kCardCount) {
        in.Problem("startGoldCount", "needs one amount per card (" +
                                         std::to_string(BattleContentLoader::kCardCount) + ")");
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const json& value = *elements[i];
        const std::string field = "startGoldCount[" + std::to_string(i) + "]";
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() > kMaxStartGold) {
            problems.push_back(
                {FileName(),
                 {},
                 field,
                 "expected a whole number of gold from 0 to " + std::to_string(kMaxStartGold)});
            gold.push_back(0);
            continue;
        }
        gold.push_back(value.get<int>());
    }
    return gold;
}

EndlessRules ReadEndless(const json& object, std::vector<ContentProblem>& problems) {
    EndlessRules rules;
    if (!object.is_object()) {
        problems.push_back({FileName(), {}, "endless", "expected an object"});
        return rules;
    }
    ContentFieldReader in(BattleContentLoader::kFile, {}, object, problems, "endless.");
    in.RejectUnknownFields({"rows", "countPerWave", "strengthPerWave", "maxMonstersPerWave"});
    rules.rows = in.Integer("rows", 1, static_cast<int>(LevelData::kLevelCount));
    // Each wave must bring more than the one before it.
    rules.countPerWave = in.Integer("countPerWave", 1, 100);
    rules.strengthPerWave = in.Number("strengthPerWave", kStrengthPerWave);
    rules.maxMonstersPerWave = in.Integer("maxMonstersPerWave", 1, kMaxEndlessMonsters);
    return rules;
}

}  // namespace

BattleContent BattleContentLoader::Load(std::string_view text,
                                        std::vector<ContentProblem>& problems) {
    BattleContent content;
    const json root = ContentJson::Parse(text, kFile, problems);
    if (root.is_discarded()) return content;
    if (!root.is_object()) {
        problems.push_back({FileName(), {}, {}, "expected a JSON object at the top"});
        return content;
    }
    ContentFieldReader in(kFile, {}, root, problems);
    in.RejectUnknownFields({"startGoldCount",
                            "timeUntilNextWave",
                            "spawnTimeInterval",
                            "timelineMaxValue",
                            "towerHitPoints",
                            "barrierDamagePerTick",
                            "ropePrice",
                            "ropePointCount",
                            "ropePointSpacing",
                            "ropeLineWidth",
                            "ropeSettleSeconds",
                            "healthBarSeconds",
                            "poisonIcon",
                            "freezeIcon",
                            "instantDeathIcon",
                            "pauseMenuAnimationSeconds",
                            "gaugeSound",
                            "gaugeSoundSeconds",
                            "earlyCallGoldPerSecond",
                            "endless"});
    content.startGoldCount = ReadStartGold(in, problems);
    // A zero countdown or spawn gap would start every wave and spawn every monster at once.
    content.timeUntilNextWave = in.Number("timeUntilNextWave", kWaveCountdown);
    content.spawnTimeInterval = in.Number("spawnTimeInterval", kSpawnGap);
    content.timelineMaxValue = in.Number("timelineMaxValue", kTimeline);
    content.towerHitPoints = in.Number("towerHitPoints", kTowerHitPoints);
    content.barrierDamagePerTick = in.Number("barrierDamagePerTick", kDamagePerTick);
    content.ropePrice = in.Integer("ropePrice", 0, kMaxRopePrice);
    // A chain needs its two anchored ends; a few hundred points already cost 50 passes each.
    content.ropePointCount = in.Integer("ropePointCount", 2, kMaxRopePoints);
    content.ropePointSpacing = in.Number("ropePointSpacing", kRopeSpacing);
    content.ropeLineWidth = in.Number("ropeLineWidth", kLineWidth);
    content.ropeSettleSeconds = in.Number("ropeSettleSeconds", kSettle);
    content.healthBarSeconds = in.Number("healthBarSeconds", kShortWhile);
    if (root.contains("earlyCallGoldPerSecond")) {
        content.earlyCallGoldPerSecond = in.Integer("earlyCallGoldPerSecond", 0, kMaxEarlyCallGold);
    }
    content.poisonIcon = in.String("poisonIcon");
    content.freezeIcon = in.String("freezeIcon");
    content.instantDeathIcon = in.String("instantDeathIcon");
    // A clip of no length would end before the menu moved.
    content.pauseMenuAnimationSeconds = in.Number("pauseMenuAnimationSeconds", kAnimation);
    content.gaugeSound = in.String("gaugeSound");
    content.gaugeSoundSeconds = in.Number("gaugeSoundSeconds", kShortWhile);
    if (const json* endless = in.Find("endless")) content.endless = ReadEndless(*endless, problems);
    return content;
}

BattleContent BattleContentLoader::LoadFile(const std::filesystem::path& directory,
                                            std::vector<ContentProblem>& problems) {
    const auto text = Resources::LoadText(directory, "battle");
    if (!text) {
        problems.push_back({FileName(), {}, {}, "missing or unreadable in " + directory.string()});
        return {};
    }
    return Load(*text, problems);
}

}  // namespace lk
