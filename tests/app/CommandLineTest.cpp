#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto parsed = CommandLine::Parse({"--data-dir", "/tmp/x", "--seed", "4294967295"}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->dataDir, "/tmp/x");
    EXPECT_EQ(parsed->seed, 4294967295u);
    EXPECT_EQ(parsed->action, CommandLine::Action::Run);
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"}, {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "'-1'"},         {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--seed", "12x"}, "'12x'"},       {{"--data-dir", ""}, "--data-dir"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lk
