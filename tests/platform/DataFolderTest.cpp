/*
 * Tests how the game's data folder is picked and how it is made. The first test hands the explicit
 * folder, the XDG value and the home path to Choose as plain arguments, so the machine's own
 * settings play no part. The second works on a real temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace lk {
namespace {

TEST(DataFolder, ChoosesByPrecedence) {
    struct Case {
        std::optional<std::string_view> explicitDir;
        std::string_view xdg;
        std::string_view home;
        std::optional<std::string> expected;
    };
    // An explicit folder wins and may be relative, but an XDG value counts only when absolute, so
    // "relative" falls through to home. An explicit empty string is an error even though /xdg
    // could be used.
    const Case cases[] = {
        {"/games/lk", "/xdg", "/home/p", "/games/lk"},
        {"rel/dir", "/xdg", "/home/p", "rel/dir"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/lanekeep"},
        {std::nullopt, "relative", "/home/p", "/home/p/.local/share/lanekeep"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/lanekeep"},
        {std::nullopt, "", "", std::nullopt},
        {"", "/xdg", "/home/p", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto chosen = DataFolder::Choose(c.explicitDir, c.xdg, c.home, error);
        if (c.expected) {
            EXPECT_EQ(chosen, std::filesystem::path(*c.expected)) << error;
        } else {
            EXPECT_FALSE(chosen);
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(DataFolder, ResolveCreatesTheFolderOrSaysWhyNot) {
    test::TempDir dir;
    std::string error;
    const auto nested = dir / "a/b/lanekeep";
    EXPECT_EQ(DataFolder::Resolve(nested.string(), error), nested) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    // A plain file in the place of a parent directory makes creation impossible.
    std::ofstream(dir / "file") << "x";
    const auto blocked = dir / "file/lanekeep";
    EXPECT_FALSE(DataFolder::Resolve(blocked.string(), error));
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace lk
