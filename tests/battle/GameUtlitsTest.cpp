/*
 * Checks the record of won levels: how a win is looked up, added to the list and kept in the
 * preferences store over a restart and a scene load. Won puts a level choice into ModeDetails and
 * asks ConitLevelValue, which answers whether that win was already there and adds it if not.
 * ReadRows goes to the store's SQLite file through a connection of its own, so it sees what was
 * written and not what is held in memory. The singletons are static, so they are reset both before
 * and after each test.
 */
#include "battle/GameUtlits.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LanguageManager.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// "type:value" per key, as another program reading the store's file sees it.
using Rows = std::map<std::string, std::string>;

class WonLevels : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
        ModeDetails::ResetStatics();
        GameUtlits::ResetStatics();
        LanguageManager::ResetStatics();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Cleared by hand because the hook outlives ResetStatics, which the restart test below
        // relies on.
        LanguageManager::onCreated = nullptr;
        LanguageManager::ResetStatics();
        GameUtlits::ResetStatics();
        ModeDetails::ResetStatics();
        // Members are destroyed after TearDown, so the store leaves its file while dir_ still
        // exists.
        PlayerPrefs::UseMemoryStore();
    }

    // True if the win was already recorded. The first call for a choice has a side effect: it adds
    // the record, so a second call answers differently.
    static bool Won(int card, int difficulty, int mainLevel, int subLevel) {
        ModeDetails::currentCardOpen = card;
        ModeDetails::difficultySelected = difficulty;
        ModeDetails::mainLevel = mainLevel;
        ModeDetails::subLevel = subLevel;
        return GameUtlits::_instance().ConitLevelValue();
    }

    Rows ReadRows() const {
        Rows rows;
        sqlite3* db = nullptr;
        // Read-only mode does not create a missing file, so a store that wrote nothing shows up as
        // a failed open.
        EXPECT_EQ(
            sqlite3_open_v2((dir_ / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs WHERE key LIKE 'GameLevelData%'",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto text = [s](int column) {
                // SQLite returns null for a NULL column, and a std::string must not be built from
                // a null pointer.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
                return std::string(t ? t : "");
            };
            rows[text(0)] = text(1) + ":" + text(2);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }

    test::TempDir dir_;
};

TEST_F(WonLevels, AWinIsRecordedOnceAndStoredAsAListOfStrings) {
    EXPECT_EQ(GameUtlits::LevelRecord(0, 1, 2, 7), "0/1/2/7");
    EXPECT_FALSE(Won(0, 1, 2, 7));
    EXPECT_TRUE(Won(0, 1, 2, 7));
    // Only the difficulty differs, which is enough to make it a separate record.
    EXPECT_FALSE(Won(0, 2, 2, 7));
    EXPECT_EQ(GameUtlits::_instance().LevelData, (std::vector<std::string>{"0/1/2/7", "0/2/2/7"}));
    // One row holds the count and one more each entry under its index, so two wins make three
    // rows.
    EXPECT_EQ(ReadRows(), (Rows{{"GameLevelDataStringArray", "int:2"},
                                {"GameLevelDataStringArray0", "string:0/1/2/7"},
                                {"GameLevelDataStringArray1", "string:0/2/2/7"}}));
}

TEST_F(WonLevels, TheLocalisationServiceLoadsTheStoredListAndItOutlivesSceneLoads) {
    GameUtlits::ConnectToLanguageService();
    LanguageManager::_instance();
    EXPECT_TRUE(GameUtlits::_instance().LevelData.empty());  // a fresh install
    EXPECT_FALSE(Won(1, 0, 3, 4));

    // The next run of the program: nothing in memory, the store's file as it was left.
    GameUtlits::ResetStatics();
    LanguageManager::ResetStatics();
    // Immediate destruction matters here: Find must not return the same host again, or the loop
    // would not end.
    for (GameObject* host = GameObject::Find("MonoSingleton"); host != nullptr;
         host = GameObject::Find("MonoSingleton")) {
        DestroyImmediate(*host);
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    LanguageManager::_instance();
    // Reads the plain instance, since _instance() would create the object and hide that the
    // language service had not done so.
    ASSERT_TRUE(GameUtlits::instance);
    EXPECT_EQ(GameUtlits::instance->LevelData, std::vector<std::string>{"1/0/3/4"});

    SceneManager::Register(1, "Menu", [](Scene&) {});
    SceneManager::LoadScene(1);
    Frames(2);
    ASSERT_TRUE(GameUtlits::instance);
    EXPECT_TRUE(Won(1, 0, 3, 4));
}

}  // namespace
}  // namespace lk
