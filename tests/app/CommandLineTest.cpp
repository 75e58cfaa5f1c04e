/*
 * Checks that CommandLine::Parse turns an argument list into typed options, or yields no result
 * and leaves an error text quoting the argument at fault.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // 4294967295 is 2^32 - 1, the largest seed accepted; the refusal table below holds its
    // neighbour 4294967296, so the two tests pin both sides of the limit.
    const auto parsed = CommandLine::Parse({"--data-dir", "/tmp/x", "--seed", "4294967295"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->dataDir, "/tmp/x");
    EXPECT_EQ(parsed->seed, 4294967295u);
    EXPECT_EQ(parsed->action, CommandLine::Action::Run);

    const auto window = CommandLine::Parse(
        {"--screenshot", "/tmp/m.png", "--after", "2", "--size", "1440x1080"}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->screenshot, "/tmp/m.png");
    EXPECT_DOUBLE_EQ(window->after, 2.0);
    EXPECT_EQ(window->width, 1440);
    EXPECT_EQ(window->height, 1080);
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "12x"}, "'12x'"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--after", "1"}, "--after goes with --screenshot"},
        {{"--screenshot", "a.png", "--after", "-2"}, "'-2'"},
        {{"--size", "100x100"}, "'100x100'"},
        {{"--headless", "--screenshot", "a.png"}, "not for --headless"},
        {{"--size", "800x450", "map", "--card", "0"}, "not for a tool"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        // args[0] labels the failure, so a case must hold at least one argument.
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lk
