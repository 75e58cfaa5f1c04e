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
// Content values (the balance) are part of a record: after tuning them, record these anew from
// a build without the additions' changes, and check the two agree.
const char* const kRecords[] = {
    R"({"advanced":true,"bot":"greedy","card":0,"cashGained":65,"currentLevel":1,"difficulty":0,"expGained":260,"finalCash":65,"finalExp":260,"frames":2121,"gameSeconds":35.35000184364617,"gold":35,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":5,"level":"1-1","marks":3,"monsterDifficultyMul":4,"next":"1-2","result":"victory","seed":1,"seenMonsters":[0],"towerHP":1500.0,"towerMaxHP":1500.0,"turretsPlaced":3,"upgrades":4,"waveCount":1,"waves":[{"kind":0,"monsters":5,"special":false}],"wonBefore":false})",
    R"({"advanced":false,"bot":"greedy","card":1,"cashGained":420,"currentLevel":25,"difficulty":1,"expGained":1652,"finalCash":367,"finalExp":1445,"frames":5205,"gameSeconds":86.75000452436507,"gold":111,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":28,"level":"3-5","marks":1,"monsterDifficultyMul":18,"next":"3-5","result":"defeat","seed":2,"seenMonsters":[8,9],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":6,"upgrades":14,"waveCount":4,"waves":[{"kind":8,"monsters":19,"special":false},{"kind":9,"monsters":20,"special":false}],"wonBefore":false})",
    R"({"advanced":false,"bot":"greedy","card":2,"cashGained":96,"currentLevel":50,"difficulty":2,"expGained":396,"finalCash":120,"finalExp":495,"frames":3555,"gameSeconds":59.2500030901283,"gold":207,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":6,"level":"5-10","marks":1,"monsterDifficultyMul":33,"next":"5-10","result":"defeat","seed":3,"seenMonsters":[15],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":7,"upgrades":9,"waveCount":18,"waves":[{"kind":15,"monsters":34,"special":false}],"wonBefore":false})",
    R"({"advanced":false,"bot":"greedy","card":0,"cashGained":120,"currentLevel":25,"difficulty":2,"expGained":480,"finalCash":120,"finalExp":480,"frames":3222,"gameSeconds":53.700002800673246,"gold":136,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":8,"level":"3-5","marks":1,"monsterDifficultyMul":20,"next":"3-5","result":"defeat","seed":4,"seenMonsters":[8],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":3,"upgrades":7,"waveCount":8,"waves":[{"kind":8,"monsters":21,"special":false}],"wonBefore":false})",
    R"({"advanced":true,"bot":"greedy","card":2,"cashGained":117,"currentLevel":1,"difficulty":0,"expGained":486,"finalCash":176,"finalExp":729,"frames":1581,"gameSeconds":26.35000137425959,"gold":37,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":9,"level":"1-1","marks":3,"monsterDifficultyMul":8,"next":"1-2","result":"victory","seed":5,"seenMonsters":[0],"towerHP":1500.0,"towerMaxHP":1500.0,"turretsPlaced":7,"upgrades":7,"waveCount":1,"waves":[{"kind":0,"monsters":9,"special":false}],"wonBefore":false})",
    R"({"advanced":false,"bot":"greedy","card":1,"cashGained":80,"currentLevel":50,"difficulty":2,"expGained":330,"finalCash":90,"finalExp":371,"frames":3763,"gameSeconds":62.716669937595725,"gold":225,"gunPartsDiscovered":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"kills":5,"level":"5-10","marks":1,"monsterDifficultyMul":31,"next":"5-10","result":"defeat","seed":1,"seenMonsters":[15],"towerHP":0.0,"towerMaxHP":1500.0,"turretsPlaced":4,"upgrades":8,"waveCount":18,"waves":[{"kind":15,"monsters":32,"special":false}],"wonBefore":false})",
};

// Each record serves as both input and expected output: card, difficulty, level and seed are read
// from it and passed back to the command, then the result is compared with the same record. The
// bot and turret list are fixed in the arguments, so a new record must be taken with those same
// settings.
TEST(SeededBattles, GiveTheSameRecordsAsBeforeWithEveryAdditionAtItsDefault) {
    // The battles run one after another in a single process, so state left behind by one can show
    // up as a mismatch in the next.
    for (const char* text : kRecords) {
        // Malformed text makes the parse throw, which ends the test. The object is const, and
        // indexing a const Json with a missing key is undefined, so a record must hold level,
        // card, difficulty and seed.
        const Json expected = Json::parse(text);
        // Failures in this pass carry the label, such as "5-10 card 2 difficulty 2" for the third
        // record. The card is needed there, since the sixth record shares its level and
        // difficulty. The seed is not shown, so records differing only by seed would look alike.
        SCOPED_TRACE(expected["level"].get<std::string>() + " card " +
                     std::to_string(expected["card"].get<int>()) + " difficulty " +
                     std::to_string(expected["difficulty"].get<int>()));
        // Fresh streams for each record keep the output to one JSON document; text left from an
        // earlier battle would make the parse below fail.
        std::ostringstream out, err;
        // For the second record this gives card 1, difficulty 1, level 3-5 and seed 2. An option
        // for a later addition should stay out of this list, or its default is no longer what is
        // tested. Seeds are read as int, so a recorded seed must fit one.
        const std::vector<std::string> args = {"--json",
                                               "--card",
                                               std::to_string(expected["card"].get<int>()),
                                               "--difficulty",
                                               std::to_string(expected["difficulty"].get<int>()),
                                               "--level",
                                               expected["level"].get<std::string>(),
                                               "--seed",
                                               std::to_string(expected["seed"].get<int>()),
                                               "--bot",
                                               "greedy",
                                               "--turrets",
                                               "0,1,2,3,4"};
        // A nonzero result ends the whole test, leaving later records unrun, and prints the
        // command's error text instead of a parse error on incomplete output.
        ASSERT_EQ(RunBattleCommand(args, out, err), 0) << err.str();
        Json actual = Json::parse(out.str());
        actual.erase("wallSeconds");
        // Walking the recorded keys lets new top-level keys pass. A recorded key gone from the
        // output is inserted as null by the indexing and so fails. Nested values are compared
        // whole, so a new key inside a wave entry does fail. Numbers must be exactly equal, with
        // no tolerance: gameSeconds has to match 35.35000184364617 as parsed. EXPECT lets the loop
        // report each differing field.
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(actual[key], value) << key;
    }
}

}  // namespace
}  // namespace lk
