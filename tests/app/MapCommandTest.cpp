/*
 * Runs the map command in this process and checks its exit status, its JSON and its complaints.
 * One test takes a fixed seed and compares whole outputs, then single fields, then the same map
 * without its intro. The other feeds it bad arguments, one fault per row, and expects status 2,
 * the offending value and the usage text.
 */
#include "app/MapCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace lk {
namespace {

// The status comes back through the reference; the error text is copied out only when a caller
// passes err.
std::string RunMap(const std::vector<std::string>& args, int& status, std::string* err = nullptr) {
    std::ostringstream out, errors;
    status = RunMapCommand(args, out, errors);
    if (err) *err = errors.str();
    return out.str();
}

TEST(MapCommand, JsonForAFixedSeedIsTheSameEveryRunAndDescribesACompleteMap) {
    const std::vector<std::string> args = {"--card", "1",      "--difficulty", "2",     "--level",
                                           "4-3",    "--seed", "99",           "--json"};
    int status = -1;
    const std::string first = RunMap(args, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RunMap(args, status), first);

    const auto map = nlohmann::json::parse(first);
    EXPECT_EQ(map["level"], "4-3");
    EXPECT_EQ(map["seed"], 99);
    EXPECT_EQ(map["xScale"], 13);
    // The two lists together must account for the total, so an entry left out of both or put in
    // both shows up here.
    EXPECT_EQ(map["units"].size() + map["fillers"].size(), map["total"].get<std::size_t>());
    EXPECT_EQ(map["spawnPoints"], map["endPoints"]);
    EXPECT_EQ(map["capturePoint"], nlohmann::json::array({0, 0}));
    EXPECT_EQ(map["revealOrder"][0], nlohmann::json::array({0, 0}));
    EXPECT_EQ(map["revealOrder"][1], nlohmann::json::array({0, -10}));
    // The floor is 2.0 + 8.45 = 10.45 seconds, while the same map with --skip-intro below has to
    // stay under 2.1.
    EXPECT_GE(map["introSeconds"].get<double>(), 2.0 + 169 * 0.05);

    int skipped = -1;
    const auto fast =
        nlohmann::json::parse(RunMap({"--card", "1", "--difficulty", "2", "--level", "4-3",
                                      "--seed", "99", "--json", "--skip-intro"},
                                     skipped));
    // Skipping the intro may shorten the time but must not change what the seed produces.
    EXPECT_EQ(fast["units"], map["units"]);
    EXPECT_LT(fast["introSeconds"].get<double>(), 2.1);
}

TEST(MapCommand, RefusesBadArgumentsNamingThem) {
    // Most fragments include the quotes, so '2' matches only the whole value and not a digit
    // elsewhere in the message. The seed 4294967296 is 2 to the 32nd, one more than an unsigned
    // 32-bit number holds.
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--card", "3", "--difficulty", "0", "--level", "1-1"}, "'3'"},
        {{"--card", "0", "--difficulty", "-1", "--level", "1-1"}, "'-1'"},
        {{"--card", "0", "--difficulty", "0", "--level", "6-1"}, "'6-1'"},
        {{"--card", "0", "--difficulty", "0", "--level", "1-11"}, "'1-11'"},
        {{"--card", "0", "--difficulty", "0", "--level", "2"}, "'2'"},
        {{"--card", "0", "--difficulty", "0", "--level", "1-1", "--seed", "1.5"}, "'1.5'"},
        {{"--card", "0", "--difficulty", "0", "--level", "1-1", "--seed", "4294967296"},
         "'4294967296'"},
        {{"--card", "0", "--difficulty", "0"}, "--level is missing"},
        {{"--card", "0", "--difficulty", "0", "--level", "1-1", "--fast"}, "'--fast'"},
        {{"--card"}, "--card needs a value"},
    };
    for (const auto& c : cases) {
        int status = -1;
        std::string err;
        RunMap(c.args, status, &err);
        EXPECT_EQ(status, 2) << c.fragment;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
        EXPECT_NE(err.find("usage: lanekeep map"), std::string::npos);
    }
}

}  // namespace
}  // namespace lk
