#include "battle/BattleContentLoader.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "data/ContentFieldReader.h"
#include "platform/storage/Resources.h"

namespace lk {

using nlohmann::json;

namespace {

std::string FileName() {
    return std::string(BattleContentLoader::kFile);
}

std::vector<int> ReadStartGold(ContentFieldReader& in, std::vector<ContentProblem>& problems) {
    std::vector<int> gold;
    const auto elements = in.Array("startGoldCount");
    if (elements.empty()) return gold;
    if (elements.size() != BattleContentLoader::kCardCount) {
        in.Problem("startGoldCount", "needs one amount per card (" +
                                         std::to_string(BattleContentLoader::kCardCount) + ")");
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const json& value = *elements[i];
        const std::string field = "startGoldCount[" + std::to_string(i) + "]";
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() > std::numeric_limits<int>::max() / 2) {
            problems.push_back(
                {FileName(), {}, field, "expected a whole number of gold, 0 or more"});
            gold.push_back(0);
            continue;
        }
        gold.push_back(value.get<int>());
    }
    return gold;
}

}  // namespace

BattleContent BattleContentLoader::Load(std::string_view text,
                                        std::vector<ContentProblem>& problems) {
    BattleContent content;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        problems.push_back({FileName(), {}, {}, std::string("not valid JSON: ") + error.what()});
        return content;
    }
    if (!root.is_object()) {
        problems.push_back({FileName(), {}, {}, "expected a JSON object at the top"});
        return content;
    }
    ContentFieldReader in(kFile, {}, root, problems);
    in.RejectUnknownFields({"startGoldCount", "timeUntilNextWave", "spawnTimeInterval",
                            "timelineMaxValue", "towerHitPoints", "barrierDamagePerTick",
                            "ropePrice", "ropePointCount", "ropePointSpacing", "ropeLineWidth",
                            "ropeSettleSeconds", "healthBarSeconds", "poisonIcon", "freezeIcon",
                            "instantDeathIcon", "pauseMenuAnimationSeconds", "gaugeSound",
                            "gaugeSoundSeconds"});
    content.startGoldCount = ReadStartGold(in, problems);
    // A zero countdown or spawn gap would start every wave and spawn every monster at once.
    content.timeUntilNextWave = in.Number("timeUntilNextWave", 0.0f, true);
    content.spawnTimeInterval = in.Number("spawnTimeInterval", 0.0f, true);
    content.timelineMaxValue = in.Number("timelineMaxValue", 0.0f, true);
    content.towerHitPoints = in.Number("towerHitPoints", 0.0f, true);
    content.barrierDamagePerTick = in.Number("barrierDamagePerTick", 0.0f);
    content.ropePrice = in.Integer("ropePrice", 0, std::numeric_limits<int>::max() / 2);
    // A chain needs its two anchored ends; a few hundred points already cost 50 passes each.
    content.ropePointCount = in.Integer("ropePointCount", 2, kMaxRopePoints);
    content.ropePointSpacing = in.Number("ropePointSpacing", 0.0f, true);
    content.ropeLineWidth = in.Number("ropeLineWidth", 0.0f, true);
    content.ropeSettleSeconds = in.Number("ropeSettleSeconds", 0.0f);
    content.healthBarSeconds = in.Number("healthBarSeconds", 0.0f, true);
    content.poisonIcon = in.String("poisonIcon");
    content.freezeIcon = in.String("freezeIcon");
    content.instantDeathIcon = in.String("instantDeathIcon");
    // A clip of no length would end before the menu moved.
    content.pauseMenuAnimationSeconds = in.Number("pauseMenuAnimationSeconds", 0.0f, true);
    content.gaugeSound = in.String("gaugeSound");
    content.gaugeSoundSeconds = in.Number("gaugeSoundSeconds", 0.0f, true);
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
