#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "services/LocalisedTip.h"
#include "services/RepeatPressEventTrigger.h"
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

// The service made on first use, from a content folder of the test's own.
class LanguageService : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LanguageManager::ResetStatics();
        Debug::ClearRecent();
        hookCalls_ = 0;
        tableSizeAtHook_ = -1;
        LanguageManager::onCreated = [this] {
            ++hookCalls_;
            tableSizeAtHook_ = static_cast<int>(LanguageManager::LangDatalang.size());
        };
    }
    void TearDown() override {
        EngineTest::TearDown();
        LanguageManager::onCreated = nullptr;
        LanguageManager::ResetStatics();
        Resources::SetContentDir({});
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    void UseTextResource(const std::string& json) {
        dir_ = std::filesystem::temp_directory_path() /
               ("lk-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "textZh.json") << json;
        Resources::SetContentDir(dir_);
    }
    static Text& Label(const char* key, const char* editorText) {
        GameObject& object = GameObject::CreateUI(std::string("Label") + key);
        Text& text = object.AddComponent<Text>();
        text.text = editorText;
        object.AddComponent<UtlitLang>().LangKey = key;
        return text;
    }

    int hookCalls_ = 0;
    int tableSizeAtHook_ = -1;
    std::filesystem::path dir_;
};

TEST_F(LanguageService, CreationFillsTheTableThenRunsTheHookOnce) {
    LanguageManager& service = LanguageManager::_instance();
    EXPECT_GT(service.jsonMan.GameLanguages.size(), 100u);
    EXPECT_EQ(tableSizeAtHook_, static_cast<int>(LanguageManager::LangDatalang.size()));
    EXPECT_GT(tableSizeAtHook_, 100);
    LanguageManager::_instance();
    EXPECT_EQ(hookCalls_, 1);
}

TEST_F(LanguageService, LabelsFillOnceFromTheTableOrKeepTheirEditorText) {
    Text& known = Label("110", "Progress");
    Text& unknown = Label("999", "editor text");
    Frames(1);
    EXPECT_EQ(known.text, "进度：");
    EXPECT_EQ(unknown.text, "editor text");
    LanguageManager::LangDatalang["110"] = "changed later";
    Frames(1);
    EXPECT_EQ(known.text, "进度：");
}

TEST_F(LanguageService, HoldTipsTakeTheirTextWhenTheyStartOrKeepTheirKey) {
    UseTextResource(R"({"GameLanguages":[{"Key":"RopeTip","Content":"拖动拉绳"}]})");
    const auto tip = [](const char* key) -> RepeatPressEventTrigger& {
        GameObject& button = GameObject::CreateUI(std::string("Button") + key);
        auto& hold = button.AddComponent<RepeatPressEventTrigger>();
        button.AddComponent<LocalisedTip>().LangKey = key;
        return hold;
    };
    RepeatPressEventTrigger& known = tip("RopeTip");
    RepeatPressEventTrigger& unknown = tip("NoSuchTip");
    EXPECT_EQ(known.strtips, "");
    Frames(1);
    EXPECT_EQ(known.strtips, "拖动拉绳");
    EXPECT_EQ(unknown.strtips, "NoSuchTip");
}

TEST_F(LanguageService, EmptyResourceGivesAnEmptyTableAndStillRunsTheHook) {
    UseTextResource(R"({"GameLanguages":[]})");
    Text& label = Label("110", "Progress");
    Frames(1);
    EXPECT_TRUE(LanguageManager::LangDatalang.empty());
    EXPECT_EQ(label.text, "Progress");
    EXPECT_EQ(hookCalls_, 1);
    EXPECT_EQ(tableSizeAtHook_, 0);
}

TEST_F(LanguageService, MissingResourceIsLoggedAndStillRunsTheHook) {
    UseTextResource("");
    std::filesystem::remove(dir_ / "textZh.json");
    LanguageManager::_instance();
    EXPECT_TRUE(Debug::RecentContains("'textZh' is missing or unreadable"));
    EXPECT_EQ(hookCalls_, 1);
}

}  // namespace
}  // namespace lk
