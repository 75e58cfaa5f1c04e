// Whatever the battle offers on top of its rules is left at its default here: seeded battles
// must give, field for field, the records they gave before those additions (new keys may come;
// the recorded ones keep their values).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BattleCommand.h"

namespace lk {
namespace {

using Json = nlohmann::json;

// Recorded with the greedy bot and all five turrets; wallSeconds left out (the machine's pace).
const char* const kRecords[] = {
        R"({"advanced":true,"bot":"greedy","card":0,"cashGained":65,"currentLevel":1,"difficulty":0,"expGained":260,"finalCash":65,"finalExp":260,"frames":1849,"gameSeconds":30.816668273881078,"gold":35,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":5,"level":"1-1","marks":3,"monsterDifficultyMul":4,"next":"1-2","result":"victory","seed":1,"seenMonsters":[0],"towerHP":1500.0,"towerMaxHP":1500.0,"turretsPlaced":3,"upgrades":4,"waveCount":1,"waves":[{"kind":0,"monsters":5,"special":false}],"wonBefore":false})",
        R"({"advanced":false,"bot":"greedy","card":1,"cashGained":570,"currentLevel":25,"difficulty":1,"expGained":2242,"finalCash":499,"finalExp":1962,"frames":8158,"gameSeconds":135.96667375788093,"gold":56,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":38,"level":"3-5","marks":1,"monsterDifficultyMul":18,"next":"3-5","result":"defeat","seed":2,"seenMonsters":[8,9],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":7,"upgrades":16,"waveCount":4,"waves":[{"kind":8,"monsters":19,"special":false},{"kind":9,"monsters":20,"special":false}],"wonBefore":false})",
        R"({"advanced":false,"bot":"greedy","card":2,"cashGained":128,"currentLevel":50,"difficulty":2,"expGained":528,"finalCash":160,"finalExp":660,"frames":3980,"gameSeconds":66.33333679288626,"gold":26,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":8,"level":"5-10","marks":1,"monsterDifficultyMul":33,"next":"5-10","result":"defeat","seed":3,"seenMonsters":[15],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":8,"upgrades":10,"waveCount":18,"waves":[{"kind":15,"monsters":34,"special":false}],"wonBefore":false})",
        R"({"advanced":false,"bot":"greedy","card":0,"cashGained":210,"currentLevel":25,"difficulty":2,"expGained":840,"finalCash":210,"finalExp":840,"frames":3854,"gameSeconds":64.23333668336272,"gold":63,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":14,"level":"3-5","marks":1,"monsterDifficultyMul":20,"next":"3-5","result":"defeat","seed":4,"seenMonsters":[8],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":4,"upgrades":8,"waveCount":8,"waves":[{"kind":8,"monsters":21,"special":false}],"wonBefore":false})",
        R"({"advanced":true,"bot":"greedy","card":2,"cashGained":117,"currentLevel":1,"difficulty":0,"expGained":486,"finalCash":176,"finalExp":729,"frames":1716,"gameSeconds":28.600001491606236,"gold":37,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":9,"level":"1-1","marks":3,"monsterDifficultyMul":8,"next":"1-2","result":"victory","seed":5,"seenMonsters":[0],"towerHP":1500.0,"towerMaxHP":1500.0,"turretsPlaced":7,"upgrades":7,"waveCount":1,"waves":[{"kind":0,"monsters":9,"special":false}],"wonBefore":false})",
        R"({"advanced":false,"bot":"greedy","card":1,"cashGained":112,"currentLevel":50,"difficulty":2,"expGained":462,"finalCash":126,"finalExp":520,"frames":4192,"gameSeconds":69.86667031049728,"gold":55,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":7,"level":"5-10","marks":1,"monsterDifficultyMul":31,"next":"5-10","result":"defeat","seed":1,"seenMonsters":[15],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":5,"upgrades":8,"waveCount":18,"waves":[{"kind":15,"monsters":32,"special":false}],"wonBefore":false})",
};

TEST(SeededBattles, GiveTheSameRecordsAsBeforeWithEveryAdditionAtItsDefault) {
    for (const char* text : kRecords) {
        const Json expected = Json::parse(text);
        SCOPED_TRACE(expected["level"].get<std::string>() + " card " +
                     std::to_string(expected["card"].get<int>()) + " difficulty " +
                     std::to_string(expected["difficulty"].get<int>()));
        std::ostringstream out, err;
        const std::vector<std::string> args = {
            "--json", "--card", std::to_string(expected["card"].get<int>()), "--difficulty",
            std::to_string(expected["difficulty"].get<int>()), "--level",
            expected["level"].get<std::string>(), "--seed",
            std::to_string(expected["seed"].get<int>()), "--bot", "greedy", "--turrets",
            "0,1,2,3,4"};
        ASSERT_EQ(RunBattleCommand(args, out, err), 0) << err.str();
        Json actual = Json::parse(out.str());
        actual.erase("wallSeconds");
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(actual[key], value) << key;
    }
}

}  // namespace
}  // namespace lk
