#include <gtest/gtest.h>

#include "platform/log/Debug.h"
#include "services/LanguageManager.h"
#include "services/UtlitLang.h"

namespace lk {
namespace {

class LanguageTable : public ::testing::Test {
  protected:
    void SetUp() override {
        LanguageManager::ResetStatics();
        Debug::ClearRecent();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override {
        LanguageManager::ResetStatics();
        Debug::SetEchoToStderr(true);
    }
};

TEST_F(LanguageTable, ShippedTableHoldsItsIdsExactly) {
    EXPECT_GT(LanguageManager::LoadTable("textZh"), 100);
    ASSERT_TRUE(LanguageManager::Find("84"));
    ASSERT_TRUE(LanguageManager::Find("84a"));
    EXPECT_NE(*LanguageManager::Find("84"), *LanguageManager::Find("84a"));
    EXPECT_FALSE(LanguageManager::Find("attack speed"));  // keys are compared exactly
    EXPECT_TRUE(LanguageManager::Find("Attack Speed"));
}

TEST_F(LanguageTable, RepeatedKeyKeepsTheFirstTextAndIsLogged) {
    const auto added = LanguageManager::LoadTableFromText(
        R"({"GameLanguages":[{"Key":"79","Content":"first"},{"Key":"80","Content":"x"},
            {"Key":"79","Content":"second"}]})",
        "textZh");
    EXPECT_EQ(added, 2);
    EXPECT_EQ(LanguageManager::TextOr("79", "?"), "first");
    EXPECT_TRUE(Debug::RecentContains("\"79\" repeated"));
}

TEST_F(LanguageTable, BadResourcesKeepWhatWasReadSoFar) {
    LanguageManager::LangDatalang.emplace("52", "卡片");
    const struct {
        const char* text;
        int added;
        const char* logged;
    } cases[] = {
        {"{\"GameLanguages\": [", 0, "not valid JSON"},
        {"[1, 2]", 0, "no \"GameLanguages\" array"},
        {R"({"GameLanguages":[]})", 0, nullptr},
        {R"({"GameLanguages":[{"Key":"1","Content":"a"},{"Key":2,"Content":"b"},7,
            {"Key":"3","Content":"c"}]})",
         2, "entry 1: \"Key\" missing or not a string"},
    };
    for (const auto& c : cases) {
        Debug::ClearRecent();
        EXPECT_EQ(LanguageManager::LoadTableFromText(c.text, "textZh"), c.added) << c.text;
        if (c.logged != nullptr) {
            EXPECT_TRUE(Debug::RecentContains(c.logged)) << c.text;
        }
        EXPECT_EQ(LanguageManager::TextOr("52", "?"), "卡片") << c.text;
    }
    EXPECT_EQ(LanguageManager::TextOr("3", "?"), "c");
}

TEST_F(LanguageTable, MissingResourceIsLoggedAndLeavesTheTableUsable) {
    LanguageManager::LangDatalang.emplace("52", "卡片");
    EXPECT_EQ(LanguageManager::LoadTable("noSuchText"), 0);
    EXPECT_TRUE(Debug::RecentContains("'noSuchText' is missing or unreadable"));
    EXPECT_EQ(LanguageManager::TextOr("52", "?"), "卡片");
    EXPECT_EQ(LanguageManager::TextOr("79", "79"), "79");
}

TEST_F(LanguageTable, LabelFillsFromTheTableOrKeepsItsText) {
    LanguageManager::LangDatalang.emplace("110", "进度：");
    UtlitLang known{"110", "Progress"};
    known.Start();
    EXPECT_EQ(known.tx, "进度：");
    UtlitLang unknown{"999", "editor text"};
    unknown.Start();
    EXPECT_EQ(unknown.tx, "editor text");
}

}  // namespace
}  // namespace lk
