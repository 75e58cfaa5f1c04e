/*
 * Checks how content files are found and read: text by bare or full name, and JSON as a parsed
 * value or an error message. The fixture points Resources at a temporary folder, and its tests
 * write files there and load them back through static calls. The folder setting outlives a single
 * test, so the fixture clears it in TearDown, while the last test manages it by hand together with
 * an environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/storage/Resources.h"
#include "support/TempDir.h"

namespace lk {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetContentDir(dir_.path()); }
    void TearDown() override { Resources::SetContentDir({}); }
    void Write(const std::string& file, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a load reads it.
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }
    test::TempDir dir_;
};

TEST_F(ResourcesTest, LoadsTextByName) {
    Write("textZh.json", R"({"GameLanguages":[]})");
    Write("notes.txt", "plain");
    EXPECT_EQ(Resources::LoadText("textZh"), R"({"GameLanguages":[]})");
    EXPECT_EQ(Resources::LoadText("notes.txt"), "plain");
    EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
}

TEST_F(ResourcesTest, LoadJsonParsesOrNamesFileAndLine) {
    Write("good.json", R"({"a": [1, 2]})");
    Write("bad.json", "{\n  \"a\": 1,\n  \"b\": ]\n}");
    const auto good = Resources::LoadJson("good");
    ASSERT_TRUE(good.json) << good.error;
    EXPECT_EQ((*good.json)["a"][1], 2);

    const auto bad = Resources::LoadJson("bad");
    EXPECT_FALSE(bad.json);
    EXPECT_NE(bad.error.find("bad.json"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("line 3"), std::string::npos) << bad.error;

    // A number beyond a double stops the reader as well; it is reported, never thrown.
    Write("huge.json", "{\"a\": 1e400}");
    const auto huge = Resources::LoadJson("huge");
    EXPECT_FALSE(huge.json);
    EXPECT_NE(huge.error.find("huge.json"), std::string::npos) << huge.error;
    EXPECT_NE(huge.error.find("1e400"), std::string::npos) << huge.error;

    const auto missing = Resources::LoadJson("missing");
    EXPECT_FALSE(missing.json);
    EXPECT_NE(missing.error.find("missing.json"), std::string::npos) << missing.error;
}

TEST(Resources, ContentDirFollowsOverrideThenEnvironment) {
    Resources::SetContentDir("/somewhere");
    EXPECT_EQ(Resources::ContentDir(), "/somewhere");
    Resources::SetContentDir({});
    const char* saved = std::getenv("LANEKEEP_CONTENT_DIR");
    // Copied before setenv runs, because changing the environment may invalidate the pointer that
    // getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("LANEKEEP_CONTENT_DIR", "/from-env", 1);
    EXPECT_EQ(Resources::ContentDir(), "/from-env");
    if (saved) {
        setenv("LANEKEEP_CONTENT_DIR", previous.c_str(), 1);
    } else {
        unsetenv("LANEKEEP_CONTENT_DIR");
    }
}

}  // namespace
}  // namespace lk
