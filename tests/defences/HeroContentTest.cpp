/*
 * Checks how the hero's JSON content is loaded and how faults in it are reported. The shipped file
 * must load without problems and hold usable values. Small builders then assemble JSON text in
 * memory, each broken case departing from a good document in one respect, and the loader's problem
 * list is searched for the expected message. Loading fills that list instead of stopping the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defences/HeroContent.h"
#include "platform/storage/Resources.h"

namespace lk {
namespace {

// The fields are pasted in as raw JSON members after a comma, so they must not be empty or end
// with a comma.
std::string Gun(const std::string& name, const std::string& fields,
                const std::string& tag = "Ground") {
    return R"({"name": ")" + name + R"(", "targetTag": ")" + tag + R"(", )" + fields + "}";
}
// The extra top-level text goes directly before the guns member, so when it is given it must end
// with its own comma.
std::string Hero(const std::string& guns, const std::string& top = "") {
    return R"({"hitPoints": 100, "agentSpeed": 8, "stoppingDistance": 0.5, )" + top +
           R"("guns": [)" + guns + "]}";
}
const std::string kGoodFields =
    R"("attackSpeed": 1, "attackRange": 12, "damagePerAttack": 8, "muzzleFlash": true)";
// Built from the constant above while statics are initialised, which works because statics in one
// source file are set up in order of definition.
const std::string kFourGuns = Gun("a", kGoodFields) + "," + Gun("b", kGoodFields) + "," +
                              Gun("c", kGoodFields) + "," + Gun("d", kGoodFields);

TEST(HeroContent, ShippedFileHasFourUsableGuns) {
    std::vector<ContentProblem> problems;
    const HeroContent hero = HeroContent::LoadFile(Resources::ContentDir(), problems);
    for (const auto& p : problems)
        ADD_FAILURE() << p.ToString();
    EXPECT_GT(hero.hitPoints, 0.0f);
    EXPECT_GT(hero.stoppingDistance, 0.0f);
    for (const HeroContent::Gun& gun : hero.guns) {
        EXPECT_FALSE(gun.name.empty());
        EXPECT_GT(gun.attackSpeed, 0.0f);
        EXPECT_TRUE(gun.targetTag == "Ground" || gun.targetTag == "Air") << gun.targetTag;
    }
}

TEST(HeroContent, ProblemsNameTheFileTheGunAndTheField) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string zeroRate =
        R"("attackSpeed": 0, "attackRange": 12, "damagePerAttack": 8, "muzzleFlash": true)";
    // Gun positions in messages count from 0, so the fourth gun is reported as gun 3. The
    // "hitpoints" case keeps the correctly spelt member too, so the complaint is about the extra
    // key and not a lacking value.
    const Case cases[] = {
        {"{not json", "hero.json: not valid JSON"},
        {Hero(Gun("a", kGoodFields)), R"(hero.json: field "guns": needs 4 entries)"},
        {Hero(Gun("a", zeroRate) + "," + Gun("b", kGoodFields) + "," + Gun("c", kGoodFields) + "," +
              Gun("d", kGoodFields)),
         R"(hero.json: gun 0 "a": field "attackSpeed")"},
        {Hero(kFourGuns, R"("hitpoints": 3, )"), R"(hero.json: field "hitpoints")"},
        {Hero(Gun("a", kGoodFields) + "," + Gun("b", kGoodFields) + "," + Gun("c", kGoodFields) +
              "," + Gun("d", kGoodFields, "Both")),
         R"(hero.json: gun 3 "d": field "targetTag": "Both" is neither)"},
        {R"({"hitPoints": 100, "agentSpeed": 8, "stoppingDistance": 0, "guns": [)" + kFourGuns +
             "]}",
         R"(hero.json: field "stoppingDistance")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ContentProblem> problems;
        HeroContent::Load(c.text, problems);
        // Stops here on an empty list, because the failure text below reads its first entry.
        ASSERT_FALSE(problems.empty());
        // One matching problem is enough, wherever it stands in the list. The expected text must
        // begin the message, but what follows it is free to change.
        bool found = false;
        for (const auto& p : problems)
            found = found || p.ToString().find(c.expected) == 0;
        EXPECT_TRUE(found) << problems.front().ToString();
    }
    // The unbroken document must give no problems, which shows that the cases above fail because
    // of their one change.
    std::vector<ContentProblem> none;
    HeroContent::Load(Hero(kFourGuns), none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace lk
