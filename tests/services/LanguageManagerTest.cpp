/*
 * Exercises the text table from the raw JSON up to the labels and tips that show its entries. The
 * first fixture calls the loading functions directly and looks at the static table, the counts
 * they return and the log. The second lets the service create itself on first use, which resolves
 * the language, loads that table and then runs the creation hook. Since table, language, instance,
 * hook and environment are static, both fixtures reset what they touch before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/TextIds.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "services/LocalisedTip.h"
#include "services/RepeatPressEventTrigger.h"
#include "services/UtlitLang.h"

namespace lk {
namespace {

// Works on the static table alone, with no engine and no service object. The log is cleared before
// each test, because the tests search it for messages.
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
    // ASSERT, because both results are dereferenced below.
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
    // Three entries are read but only two are added: the repeated "79" does not count.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(LanguageManager::TextOr("79", "?"), "first");
    EXPECT_TRUE(Debug::RecentContains("\"79\" repeated"));
}

TEST_F(LanguageTable, BadResourcesKeepWhatWasReadSoFar) {
    // An entry put in beforehand shows that a failed load does not clear the table.
    LanguageManager::LangDatalang.emplace("52", "卡片");
    const struct {
        const char* text;
        int added;
        // With nullptr the log is not checked for that case.
        const char* logged;
    } cases[] = {
        {"{\"GameLanguages\": [", 0, "not valid JSON"},
        // Where the reader stopped, so that the broken entry can be found.
        {R"({"GameLanguages":[{"Key":"1","Content":"a"},{"Key":"2","Size":1e400}]})", 0,
         "'textZh' is not valid JSON at GameLanguages[1].Size: number overflow"},
        {"[1, 2]", 0, "no \"GameLanguages\" array"},
        {R"({"GameLanguages":[]})", 0, nullptr},
        {R"({"GameLanguages":[{"Key":"1","Content":"a"},{"Key":2,"Content":"b"},7,
            {"Key":"3","Content":"c"}]})",
         2, "entry 1: \"Key\" missing or not a string"},
    };
    // The table is not reset between cases, and the last one relies on it. Its count of 2 stands
    // for keys "1" and "3". Had the case with the number overflow kept its first entry, "1" would
    // now be a repeat and the count would be 1.
    for (const auto& c : cases) {
        // Otherwise a message from an earlier case could satisfy this one.
        Debug::ClearRecent();
        EXPECT_EQ(LanguageManager::LoadTableFromText(c.text, "textZh"), c.added) << c.text;
        if (c.logged != nullptr) {
            EXPECT_TRUE(Debug::RecentContains(c.logged)) << c.text;
        }
        EXPECT_EQ(LanguageManager::TextOr("52", "?"), "卡片") << c.text;
    }
    // "3" comes after two bad entries, so a bad entry is skipped and does not end the reading.
    EXPECT_EQ(LanguageManager::TextOr("3", "?"), "c");
}

TEST_F(LanguageTable, MissingResourceIsLoggedAndLeavesTheTableUsable) {
    LanguageManager::LangDatalang.emplace("52", "卡片");
    EXPECT_EQ(LanguageManager::LoadTable("noSuchText"), 0);
    EXPECT_TRUE(Debug::RecentContains("'noSuchText' is missing or unreadable"));
    EXPECT_EQ(LanguageManager::TextOr("52", "?"), "卡片");
    // TextOr returns the fallback it is given, so passing the key itself shows the key when a text
    // is absent.
    EXPECT_EQ(LanguageManager::TextOr("79", "79"), "79");
}

// The service made on first use, from a content folder of the test's own, with no stored
// settings and a locale that names no language unless a test sets them.
class LanguageService : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LanguageManager::ResetStatics();
        PlayerPrefs::UseMemoryStore();
        // Saved before UseLocale replaces it, and put back in TearDown.
        savedEnvironment_ = LanguageChoice::environment;
        UseLocale("C.UTF-8");
        Debug::ClearRecent();
        hookCalls_ = 0;
        // No table has this size, so -1 tells a hook that never ran from one that ran on an empty
        // table.
        tableSizeAtHook_ = -1;
        // The hook captures this fixture, so TearDown must clear it. Left in place, it would write
        // to a destroyed object when a later test creates the service.
        LanguageManager::onCreated = [this] {
            ++hookCalls_;
            tableSizeAtHook_ = static_cast<int>(LanguageManager::LangDatalang.size());
        };
    }
    void TearDown() override {
        EngineTest::TearDown();
        LanguageManager::onCreated = nullptr;
        LanguageManager::ResetStatics();
        LanguageChoice::environment = savedEnvironment_;
        PlayerPrefs::UseMemoryStore();
        Resources::SetContentDir({});
        // Only tests that called UseTextResource have a folder to delete.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // Only LANG is answered. The other locale variables look unset, so the machine's own locale
    // cannot change a result.
    static void UseLocale(std::string lang) {
        LanguageChoice::environment = [lang](std::string_view name) -> std::optional<std::string> {
            if (name == "LANG") return lang;
            return std::nullopt;
        };
    }
    void UseTextResource(const std::string& json) {
        // The test's name is part of the path, so two tests of this fixture do not share a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("lk-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it. Only the Chinese table is written; the English one is absent from
        // this folder.
        std::ofstream(dir_ / "textZh.json") << json;
        Resources::SetContentDir(dir_);
    }
    // Builds a label as a scene would hold it: the editor's text is already there, and the key
    // names the table entry that may replace it. The replacement has happened once a frame has
    // run.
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
    LanguageChoice::Environment savedEnvironment_;
};

TEST_F(LanguageService, CreationFillsTheTableThenRunsTheHookOnce) {
    LanguageManager& service = LanguageManager::_instance();
    EXPECT_GT(service.jsonMan.GameLanguages.size(), 100u);
    // The hook saw the same size as the finished table, so it runs after loading and not before.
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
    // Changing the entry after the first fill shows that a label does not follow the table from
    // frame to frame.
    LanguageManager::LangDatalang["110"] = "changed later";
    Frames(1);
    EXPECT_EQ(known.text, "进度：");
}

TEST_F(LanguageService, HoldTipsTakeTheirTextWhenTheyStartOrKeepTheirKey) {
    // A table with this one key makes sure that "NoSuchTip" is not found.
    UseTextResource(R"({"GameLanguages":[{"Key":"RopeTip","Content":"拖动拉绳"}]})");
    const auto tip = [](const char* key) -> RepeatPressEventTrigger& {
        GameObject& button = GameObject::CreateUI(std::string("Button") + key);
        auto& hold = button.AddComponent<RepeatPressEventTrigger>();
        button.AddComponent<LocalisedTip>().LangKey = key;
        return hold;
    };
    RepeatPressEventTrigger& known = tip("RopeTip");
    RepeatPressEventTrigger& unknown = tip("NoSuchTip");
    // Adding the components does not fill the tip yet; that takes the frame run below.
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
    // UseTextResource always writes a file, so it is removed again to leave a valid content folder
    // without a table.
    std::filesystem::remove(dir_ / "textZh.json");
    LanguageManager::_instance();
    EXPECT_TRUE(Debug::RecentContains("'textZh' is missing or unreadable"));
    EXPECT_EQ(hookCalls_, 1);
}

TEST_F(LanguageService, CreationLoadsTheTableOfTheResolvedLanguage) {
    // Each row adds or changes a source, so the victory title shows which one won.
    const struct {
        const char* what;
        std::optional<Language> flag;
        const char* stored;  // nullptr: nothing stored
        const char* locale;
        const char* victory;
    } cases[] = {
        {"locale", std::nullopt, nullptr, "en_US.UTF-8", "Victory!"},
        {"stored pick over the locale", std::nullopt, "zh", "en_US.UTF-8", "胜利！"},
        {"--lang over the stored pick", Language::En, "zh", "zh_CN.UTF-8", "Victory!"},
        {"none of them", std::nullopt, nullptr, "C", "胜利！"},
    };
    for (const auto& c : cases) {
        // A fresh start: no service yet.
        if (GameObject* host = GameObject::Find(LanguageManager::kHostObjectName))
            DestroyImmediate(*host);
        // The old service object is destroyed and the statics are reset, so _instance() below has
        // to create and resolve anew.
        LanguageManager::ResetStatics();
        PlayerPrefs::UseMemoryStore();
        if (c.stored) PlayerPrefs::SetString(LanguageChoice::kPrefsKey, c.stored);
        UseLocale(c.locale);
        // Lives until the end of the loop body, so a row's flag does not reach the next row.
        const LanguageChoice::Given given(c.flag);
        LanguageManager& service = LanguageManager::_instance();
        EXPECT_EQ(LanguageManager::TextOr(TextIds::kVictoryTitle, "?"), c.victory) << c.what;
        // Equal sizes mean that the shipped table has no repeated key and no entry was refused.
        EXPECT_EQ(service.jsonMan.GameLanguages.size(), LanguageManager::LangDatalang.size());
        // Only the player's pick is stored.
        EXPECT_EQ(PlayerPrefs::HasKey(LanguageChoice::kPrefsKey), c.stored != nullptr) << c.what;
    }
}

TEST_F(LanguageService, ThePlayersPickIsStoredAndRefillsTheTableInPlace) {
    const LanguageChoice::Given given(Language::Zh);  // as if started with --lang zh
    LanguageManager& service = LanguageManager::_instance();
    Text& before = Label("147", "editor text");
    Frames(1);
    ASSERT_EQ(before.text, "胜利！");

    service.ChooseLanguage(Language::En);
    EXPECT_EQ(LanguageManager::language, Language::En);
    EXPECT_EQ(PlayerPrefs::GetString(LanguageChoice::kPrefsKey), "en");
    EXPECT_EQ(LanguageManager::TextOr(TextIds::kVictoryTitle, "?"), "Victory!");
    EXPECT_EQ(LanguageManager::TextOr(TextIds::kNoGoldForRope, "?"),
              "Not enough gold: a rope costs 100.");
    // Still the same object, so references to the service stay valid across a pick.
    EXPECT_EQ(&LanguageManager::_instance(), &service);
    // The pick outranks the run's --lang from now on.
    EXPECT_EQ(LanguageChoice::Resolve().language, Language::En);
    Text& after = Label("147a", "editor text");
    Frames(1);
    EXPECT_EQ(after.text, "Defeat");
    EXPECT_EQ(before.text, "胜利！");  // filled once; the menu reloads its scene to relabel

    service.ChooseLanguage(Language::Zh);
    EXPECT_EQ(PlayerPrefs::GetString(LanguageChoice::kPrefsKey), "zh");
    EXPECT_EQ(LanguageManager::TextOr(TextIds::kVictoryTitle, "?"), "胜利！");
    // The list was replaced, not extended: after three loads an appended list would be longer than
    // the table.
    EXPECT_EQ(service.jsonMan.GameLanguages.size(), LanguageManager::LangDatalang.size());
    EXPECT_EQ(hookCalls_, 1);  // a pick is not a creation
}

TEST_F(LanguageService, AMissingEnglishTableFallsBackToChineseAndSaysSo) {
    UseTextResource(R"({"GameLanguages":[{"Key":"147","Content":"胜利！"}]})");
    UseLocale("en_US.UTF-8");
    LanguageManager::_instance();
    EXPECT_TRUE(Debug::RecentContains("'textEn' is missing or unreadable; 'textZh' is used"));
    // The language follows the table really in use, not the one the locale asked for.
    EXPECT_EQ(LanguageManager::language, Language::Zh);
    EXPECT_EQ(LanguageManager::TextOr("147", "?"), "胜利！");
    EXPECT_EQ(hookCalls_, 1);
}

TEST_F(LanguageService, ResetGivesTheProgramStartState) {
    UseLocale("en_US.UTF-8");
    LanguageManager::_instance();
    // Without English here, the check after the reset would pass even if the reset left the
    // language alone.
    ASSERT_EQ(LanguageManager::language, Language::En);
    LanguageManager::ResetStatics();
    // The locale still names English, so the reset goes to a fixed value and does not resolve
    // again.
    EXPECT_EQ(LanguageManager::language, Language::Zh);
    EXPECT_TRUE(LanguageManager::LangDatalang.empty());
    EXPECT_FALSE(LanguageManager::instance);
}

}  // namespace
}  // namespace lk
