/*
 * Checks how the words of a play command line become a PlayOptions or a refusal. Parse hands back
 * a result that tests false when it refuses, and writes the reason into the error string given to
 * it. One test reads the fields back from a single full command line; the other feeds in one
 * faulty line at a time and looks for the culprit in the reason.
 */
#include <gtest/gtest.h>

#include "app/PlayCommand.h"

namespace lk {
namespace {

TEST(DesktopPlayOptions, ReadsEveryOption) {
    std::string error;
    // Everything goes through one call, so a bare flag must not swallow the word after it:
    // --fullscreen stands right before --font, which still has to get its path.
    const auto o = PlayOptions::Parse(
        {"--card",       "2",          "--difficulty", "1",         "--level",
         "3-10",         "--seed",     "42",           "--turrets", "CannonTurret,ArrowTurret",
         "--screenshot", "/tmp/a.png", "--after",      "2.5",       "--fullscreen",
         "--font",       "/tmp/f.ttf", "--size",       "800x450",   "--frame-stats",
         "--bot",        "greedy"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->card, 2);
    EXPECT_EQ(o->difficulty, 1);
    EXPECT_EQ(o->mainLevel, 3);
    EXPECT_EQ(o->subLevel, 10);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->turrets, (std::vector<std::string>{"CannonTurret", "ArrowTurret"}));
    EXPECT_EQ(o->screenshot, "/tmp/a.png");
    EXPECT_DOUBLE_EQ(o->after, 2.5);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->font, "/tmp/f.ttf");
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 450);
    EXPECT_TRUE(o->frameStats);
    EXPECT_EQ(o->bot, BattleBot::Kind::Greedy);
}

TEST(DesktopPlayOptions, RefusesBadArgumentsNamingThem) {
    const std::vector<std::string> level = {"--card", "0", "--difficulty", "0", "--level", "1-1"};
    // The base line is complete, so the added words are the only fault and a refusal can't be put
    // down to a missing card or level.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = level;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--difficulty", "0", "--level", "1-1"}, "--card is missing"},
        {{"--card", "3", "--difficulty", "0", "--level", "1-1"}, "'3'"},
        {{"--card", "0", "--difficulty", "0", "--level", "6-1"}, "'6-1'"},
        {{"--card", "0", "--difficulty", "0"}, "--level is missing"},
        {with({"--after", "3"}), "--after goes with --screenshot"},
        {with({"--screenshot", "a.png", "--after", "-1"}), "'-1'"},
        {with({"--screenshot", "a.png", "--after", "nan"}), "'nan'"},
        {with({"--turrets", "A,,B"}), "'A,,B'"},
        {with({"--size", "1600"}), "'1600'"},
        {with({"--seed"}), "--seed needs a value"},
        {with({"--window"}), "'--window'"},
        {with({"--bot", "clever"}), "--bot must be idle or greedy, not 'clever'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PlayOptions::Parse(c.args, error)) << c.fragment;
        // Being refused is not enough: a line turned down for another reason would lack its
        // fragment and fail here.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lk
