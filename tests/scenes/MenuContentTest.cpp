/*
 * Checks the menu content loader from both sides: the shipped file must load without problems and
 * hold the expected start values, and malformed JSON text must be reported at the right place.
 * Both loaders add what they find to a caller's problem list, and the tests judge that list. The
 * first test goes on to check text ids with the same list, the second looks only at how a
 * problem's line begins.
 */
#include "scenes/MenuContent.h"

#include <gtest/gtest.h>

#include "scenes/ContentFolder.h"

namespace lk {
namespace {

// A new profile starts where the menu's designers say: 500 cash, no experience, level 1, 100
// experience per level step, and an empty bar.
TEST(MenuContent, ShippedFileGivesTheNewProfileAndTheLobbyItsValues) {
    std::vector<ContentProblem> problems;
    const MenuContent menu = MenuContent::LoadFile(ContentFolder(), problems);
    // Each load problem is a non-fatal failure, so the value checks below still run and show what
    // was read.
    for (const auto& problem : problems)
        ADD_FAILURE() << problem.ToString();
    EXPECT_EQ(menu.start.playerCash, 500);
    EXPECT_EQ(menu.start.playerEXP, 0);
    EXPECT_EQ(menu.start.playerLVL, 1);
    EXPECT_EQ(menu.start.EXPMultiplier, 100);
    EXPECT_EQ(menu.start.expBarFill, 0.0f);
    EXPECT_EQ(menu.pages.size(), 3u);
    EXPECT_EQ(menu.difficulties.size(), MenuContent::kDifficulties);
    MenuContent::CheckTextIds(menu, ContentFolder(), problems);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
}

TEST(MenuContent, BadValuesNameTheirEntryAndField) {
    const struct {
        const char* text;
        const char* line;  // the start of the first problem's line
    } cases[] = {
        {"[]", "menu.json: expected a JSON object at the top"},
        {R"({"start": {"playerCash": -5}})", "menu.json: start: field \"playerCash\""},
        {R"({"start": {"expBarFill": 1.5}})",
         "menu.json: start: field \"expBarFill\": must be at most 1"},
        {R"({"carousel": [{"title": "A", "text": "B", "color": "blue"}]})",
         "menu.json: carousel[0]: field \"color\""},
        {R"({"carousel": []})", "menu.json: field \"carousel\": expected a non-empty array"},
        {R"({"difficulties": ["Easy", 3, "Hard"]})", "menu.json: field \"difficulties[1]\""},
        {R"({"clips": {"ScreenIn": 0}})", "menu.json: clips: field \"ScreenIn\": must be above"},
        {R"({"clips": {"Wobble": 1}})", "menu.json: clips: field \"Wobble\": is not a state"},
        {R"({"cardColours": ["#112233"]})",
         "menu.json: field \"cardColours\": expected an array of 3"},
        // Beyond a double the reader itself stops; out of range, the battle could not use it.
        {R"({"start": {"expBarFill": 1e400}})",
         "menu.json: start: field \"expBarFill\": not valid JSON"},
        {R"({"music": {"clip": "M", "seconds": 3e38}})",
         "menu.json: music: field \"seconds\": must be above 0 and at most"},
        {R"({"clips": {"ScreenIn": 3e38}})",
         "menu.json: clips: field \"ScreenIn\": must be above 0 and at most"},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps an earlier case's problem from satisfying this one.
        std::vector<ContentProblem> problems;
        MenuContent::Load(c.text, problems);
        bool found = false;
        // A match anywhere in the list counts, so further problems from the same text do not fail
        // the case.
        for (const auto& problem : problems)
            found = found || problem.ToString().starts_with(c.line);
        EXPECT_TRUE(found) << c.text << ": no problem starting \"" << c.line << "\"";
    }
}

}  // namespace
}  // namespace lk
