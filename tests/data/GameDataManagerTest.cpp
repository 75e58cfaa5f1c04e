/*
 * Tests how lists, dictionaries and single values are laid out as key, type and value rows in
 * prefs.sqlite3, and how they are read back. GameDataManager writes through PlayerPrefs, while the
 * fixture opens the same file over its own SQLite connection, to see the rows as stored or to
 * spoil them. Tests that spoil the file first switch PlayerPrefs to its memory store, change the
 * rows, and open the file again. The last tests need no file and check the text forms of bool and
 * long on the memory store alone.
 */
#include "data/GameDataManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// One stored row as another program reading prefs.sqlite3 sees it: "int:5", "string:True".
using Rows = std::map<std::string, std::string>;

// Gives each test a file store in a directory of its own. TearDown goes back to the memory store,
// so PlayerPrefs is not left on this file for the next test.
class GameDataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(dir_.path())); }
    void TearDown() override { PlayerPrefs::UseMemoryStore(); }

    std::filesystem::path Db() const { return dir_ / "prefs.sqlite3"; }

    Rows ReadRows() const { return ReadRows(Db()); }
    // Reads a whole prefs table into type:value strings, from the live file or from a backup copy.
    // The connection is separate and read-only, so it sees just what has been committed and cannot
    // change what it examines.
    static Rows ReadRows(const std::filesystem::path& file) {
        Rows rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto text = [s](int column) {
                // SQLite turns numbers into text here, so the float -2 reads as "-2.0". The
                // pointer is null for NULL and lasts only until the next step, hence the copy into
                // a string, which ends at the first zero byte of a blob.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
                return std::string(t ? t : "");
            };
            rows[text(0)] = text(1) + ":" + text(2);
        }
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }

    // Rows as another program (or a damaged disk) leaves them, written past the store.
    void Exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // SQLite bumps this header field once per committed write transaction.
    std::uint32_t FileChangeCounter() const {
        std::ifstream in(Db(), std::ios::binary);
        unsigned char header[28] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // The counter is stored with its highest byte first: bytes 00 00 01 02 give 258. Each byte
        // is widened to 32 unsigned bits before the shift, as a top byte of 128 or more would not
        // fit a signed int.
        return (std::uint32_t{header[24]} << 24) | (std::uint32_t{header[25]} << 16) |
               (std::uint32_t{header[26]} << 8) | std::uint32_t{header[27]};
    }

    test::TempDir dir_;
};

struct LayoutCase {
    const char* name;
    std::function<void()> write;
    Rows expected;
    std::function<void()> readBack;
};

// A collection element's key is the caller's name, a kind suffix and a position from 0; the count
// is kept under the name and a suffix without a position. Data saved earlier is found by these
// exact strings, so odd spellings such as "Vlue" are part of the format.
TEST_F(GameDataManagerTest, WritesTheStoredKeyLayout) {
    using GDM = GameDataManager;
    const LayoutCase cases[] = {
        {"list of int",
         [] {
             GDM::SetListInt("A", std::vector<std::int32_t>{5, 7});
         },
         {{"AIntArray0", "int:5"}, {"AIntArray1", "int:7"}, {"AIntArray", "int:2"}},
         [] {
             EXPECT_EQ(GDM::GetListInt("A"), (std::vector<std::int32_t>{5, 7}));
         }},
        {"string dictionary",
         [] {
             // The halves of a pair go into two rows joined by their position. The int dictionary
             // below uses the same DicKeyInt and DicVlueInt keys and differs only in its count
             // key, so the two kinds would overwrite each other under one name.
             GDM::SetDiction("V", std::map<std::string, std::string>{{"1", "2"}});
         },
         {{"VDicKeyInt0", "string:1"}, {"VDicVlueInt0", "string:2"}, {"VDicStrStr", "int:1"}},
         [] {
             EXPECT_EQ(GDM::GetDicStrStr("V"), (std::map<std::string, std::string>{{"1", "2"}}));
         }},
        {"int to list of int",
         [] {
             // The inner list is named after the entry's position, not its key: key 3 is first in
             // the map, so its list is stored as the int list "D0".
             GDM::SetDiction("D", std::map<std::int32_t, std::vector<std::int32_t>>{{3, {4}}});
         },
         {{"DDicKeyArray0", "int:3"},
          {"D0IntArray0", "int:4"},
          {"D0IntArray", "int:1"},
          {"DDicArray", "int:1"}},
         [] {
             EXPECT_EQ(GDM::GetDictionIntInt("D"),
                       (std::map<std::int32_t, std::vector<std::int32_t>>{{3, {4}}}));
         }},
        {"list of lists",
         [] {
             GDM::SetListListInt("L", std::vector<std::vector<std::int32_t>>{{1}, {2, 3}});
         },
         {{"LListIntint0IntArray0", "int:1"},
          {"LListIntint0IntArray", "int:1"},
          {"LListIntint1IntArray0", "int:2"},
          {"LListIntint1IntArray1", "int:3"},
          {"LListIntint1IntArray", "int:2"},
          {"LListIntint", "int:2"}},
         [] {
             EXPECT_EQ(GDM::GetListListInt("L"),
                       (std::vector<std::vector<std::int32_t>>{{1}, {2, 3}}));
         }},
        {"int dictionary",
         [] {
             GDM::SetDiction("I", std::map<std::int32_t, std::int32_t>{{-1, 9}});
         },
         {{"IDicKeyInt0", "int:-1"}, {"IDicVlueInt0", "int:9"}, {"IDicArray", "int:1"}},
         [] {
             EXPECT_EQ(GDM::GetDicIntInt("I"), (std::map<std::int32_t, std::int32_t>{{-1, 9}}));
         }},
        {"string to list of string",
         [] {
             GDM::SetDiction("S",
                             std::map<std::string, std::vector<std::string>>{{"k", {"a", ""}}});
         },
         {{"SDicKeyArray0", "string:k"},
          {"S0StringArray0", "string:a"},
          {"S0StringArray1", "string:"},
          {"S0StringArray", "int:2"},
          {"SDicArray", "int:1"}},
         [] {
             EXPECT_EQ(GDM::GetDictionstringString("S"),
                       (std::map<std::string, std::vector<std::string>>{{"k", {"a", ""}}}));
         }},
        {"string to list of int and int to list of string",
         [] {
             // An empty inner list still writes its count of 0, and the key "x" must come back
             // with it.
             GDM::SetDiction("T", std::map<std::string, std::vector<std::int32_t>>{{"x", {}}});
             GDM::SetDiction("U", std::map<std::int32_t, std::vector<std::string>>{{0, {"v"}}});
         },
         {{"TDicKeyArray0", "string:x"},
          {"T0IntArray", "int:0"},
          {"TDicArray", "int:1"},
          {"UDicKeyArray0", "int:0"},
          {"U0StringArray0", "string:v"},
          {"U0StringArray", "int:1"},
          {"UDicArray", "int:1"}},
         [] {
             EXPECT_EQ(GDM::GetDictionStringInt("T"),
                       (std::map<std::string, std::vector<std::int32_t>>{{"x", {}}}));
             EXPECT_EQ(GDM::GetDictionIntString("U"),
                       (std::map<std::int32_t, std::vector<std::string>>{{0, {"v"}}}));
         }},
        {"float and string lists",
         [] {
             GDM::SetListFloat("F", std::vector<float>{0.5f});
             GDM::SetListString("GameLevelData", std::vector<std::string>{"1-2-3"});
         },
         {{"FFloatArray0", "float:0.5"},
          {"FFloatArray", "int:1"},
          {"GameLevelDataStringArray0", "string:1-2-3"},
          {"GameLevelDataStringArray", "int:1"}},
         [] {
             EXPECT_EQ(GDM::GetListFloat("F"), std::vector<float>{0.5f});
             EXPECT_EQ(GDM::GetListString("GameLevelData"), std::vector<std::string>{"1-2-3"});
         }},
        {"bool, long and plain values",
         [] {
             // Bool and long are stored as text with "Bool" added to the name, whereas the string,
             // float and int setters use the bare name and their own type.
             GDM::SetBool("X", true);
             GDM::SetLong("Time_NextDayData", -1700000000000LL);
             GDM::SetString("Str", "s");
             GDM::SetFloat("Flt", 2.5f);
             GDM::SetInt("Int", 4);
         },
         {{"XBool", "string:True"},
          {"Time_NextDayDataBool", "string:-1700000000000"},
          {"Str", "string:s"},
          {"Flt", "float:2.5"},
          {"Int", "int:4"}},
         [] {
             EXPECT_TRUE(GDM::GetBool("X"));
             EXPECT_EQ(GDM::GetLong("Time_NextDayData"), -1700000000000LL);
             EXPECT_EQ(GDM::GetString("Str"), "s");
             EXPECT_EQ(GDM::GetFloat("Flt"), 2.5f);
             EXPECT_EQ(GDM::GetInt("Int"), 4);
         }},
        {"vectors",
         [] {
             GDM::SetVector2("P", {1.5f, -2.0f});
             GDM::SetVector3("Q", {1.0f, 2.0f, 3.0f});
         },
         {{"PVector2X", "float:1.5"},
          {"PVector2Y", "float:-2.0"},
          {"QVector3X", "float:1.0"},
          {"QVector3Y", "float:2.0"},
          {"QVector3Z", "float:3.0"}},
         [] {
             EXPECT_EQ(GDM::GetVector2("P"), Vector2(1.5f, -2.0f));
             EXPECT_EQ(GDM::GetVector3("Q"), Vector3(1.0f, 2.0f, 3.0f));
         }},
        {"empty dictionary writes only its count",
         [] { GDM::SetDiction("E", std::map<std::string, std::string>{}); },
         {{"EDicStrStr", "int:0"}},
         [] { EXPECT_TRUE(GDM::GetDicStrStr("E").empty()); }},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PlayerPrefs::DeleteAll());
        c.write();
        EXPECT_EQ(ReadRows(), c.expected);
        c.readBack();
    }
}

TEST_F(GameDataManagerTest, NothingStoredReadsAsEmpty) {
    EXPECT_TRUE(GameDataManager::GetListString("GameLevelData").empty());
    EXPECT_TRUE(GameDataManager::GetDicStrStr("Utlis_Video_day").empty());
    EXPECT_TRUE(GameDataManager::GetDictionIntInt("D").empty());
    EXPECT_TRUE(GameDataManager::GetListListInt("L").empty());
    EXPECT_FALSE(GameDataManager::GetBool("X"));
    EXPECT_EQ(GameDataManager::GetLong("Time_NextDayData"), 0);
    EXPECT_EQ(GameDataManager::GetVector3("Q"), Vector3::zero());
}

// A write replaces the count and the positions it fills, and leaves higher positions in the table.
// After {1, 2, 3} and then {9}, the count is 1, so the getter returns position 0 alone and the old
// 2 and 3 stay unseen.
TEST_F(GameDataManagerTest, ShorterWriteLeavesStaleEntriesThatAreNotRead) {
    GameDataManager::SetListInt("K", std::vector<std::int32_t>{1, 2, 3});
    GameDataManager::SetListInt("K", std::vector<std::int32_t>{9});
    EXPECT_EQ(GameDataManager::GetListInt("K"), std::vector<std::int32_t>{9});
    EXPECT_EQ(ReadRows(), (Rows{{"KIntArray0", "int:9"},
                                {"KIntArray1", "int:2"},
                                {"KIntArray2", "int:3"},
                                {"KIntArray", "int:1"}}));

    GameDataManager::SetDiction("V", std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}});
    GameDataManager::SetDiction("V", std::map<std::string, std::string>{{"c", "3"}});
    EXPECT_EQ(GameDataManager::GetDicStrStr("V"), (std::map<std::string, std::string>{{"c", "3"}}));
    EXPECT_EQ(ReadRows().at("VDicKeyInt1"), "string:b");
}

// All rows of one setter call belong to one transaction, so an interruption cannot leave a count
// that disagrees with the elements, and a long list costs a single commit.
TEST_F(GameDataManagerTest, CompositeWriteCommitsOnce) {
    std::vector<std::string> levels;
    for (int i = 0; i < 50; ++i)
        levels.push_back("level" + std::to_string(i));
    const std::uint32_t before = FileChangeCounter();
    ASSERT_TRUE(GameDataManager::SetListString("GameLevelData", levels));
    EXPECT_EQ(FileChangeCounter(), before + 1);
    EXPECT_EQ(ReadRows().size(), 51u);

    // Nested data commits once as well: two keys, three elements, two inner counts and the outer
    // count are eight rows.
    const auto counter = FileChangeCounter();
    GameDataManager::SetDiction(
        "D", std::map<std::int32_t, std::vector<std::int32_t>>{{1, {1, 2}}, {2, {3}}});
    EXPECT_EQ(FileChangeCounter(), counter + 1);
}

TEST_F(GameDataManagerTest, StringDictionaryKeepsEmptyKeysAndValues) {
    const std::map<std::string, std::string> value = {{"", "x"}, {"y", ""}, {"shopVideo", "5"}};
    GameDataManager::SetDiction("Utlis_Video_day", value);
    EXPECT_EQ(GameDataManager::GetDicStrStr("Utlis_Video_day"), value);
}

// Three wins stored as the game writes them, then one row or the count spoilt.
struct DamagedList {
    // Also becomes part of the test's name, where googletest accepts just letters, digits and
    // underscores.
    const char* name;
    std::string spoil;  // SQL run on the stored list
    std::vector<std::string> read;
    const char* logged;  // what the log must name
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedList; without it a failure prints the struct's raw bytes.
void PrintTo(const DamagedList& c, std::ostream* os) {
    *os << c.name;
}

class DamagedWonLevels : public GameDataManagerTest,
                         public ::testing::WithParamInterface<DamagedList> {};

// The key is the count row of the list "GameLevelData". CountSetTo fills the %s by string
// replacement, not by printf.
constexpr const char* kCount = "UPDATE prefs SET value = %s WHERE key = 'GameLevelDataStringArray'";

// The value goes into the statement unquoted, as an SQL literal, so "NULL" makes a null and
// "x'0102'" a blob of two bytes.
std::string CountSetTo(const char* value) {
    std::string sql = kCount;
    sql.replace(sql.find("%s"), 2, value);
    return sql;
}

// The rows the store holds are read whatever the count claims; what cannot be read is said and
// skipped, never allocated for, and never silently taken for an empty list.
TEST_P(DamagedWonLevels, ReadsTheRowsPresentAndSaysWhatIsWrong) {
    const DamagedList& c = GetParam();
    const std::vector<std::string> wins = {"0/0/1/1", "0/0/1/2", "0/0/1/3"};
    ASSERT_TRUE(GameDataManager::SetListString("GameLevelData", wins));
    // PlayerPrefs leaves the file before it is edited and opens it again afterwards, so the getter
    // is tested on the spoilt rows and not on values held since the write.
    PlayerPrefs::UseMemoryStore();
    Exec(c.spoil);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    Debug::SetEchoToStderr(false);
    // Cleared after Open, so the message looked for below must come from the read.
    Debug::ClearRecent();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(GameDataManager::GetListString("GameLevelData"), c.read);
    // Trying one key for each claimed element would break this limit with a count of 2147483647; a
    // read bound by the rows present stays far below it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(Debug::RecentContains(c.logged)) << c.logged;

    // The next win writes the rows read and one more: never the claimed count's worth.
    std::vector<std::string> next = c.read;
    next.push_back("0/0/1/4");
    ASSERT_TRUE(GameDataManager::SetListString("GameLevelData", next));
    Debug::SetEchoToStderr(true);
    PlayerPrefs::UseMemoryStore();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(GameDataManager::GetListString("GameLevelData"), next);
    // Five rows at most: three wins read and one added make four elements and a count. With one
    // row lost it is three elements and a count, which overwrite positions 0 to 2.
    EXPECT_LE(ReadRows().size(), wins.size() + 2);
}

// Damage to the count must cost no element, whereas damage to the row at position 1 costs that
// element alone: position 2 is still read past the gap. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedWonLevels,
    ::testing::Values(
        DamagedList{"count_of_the_int_range",
                    CountSetTo("2147483647"),
                    {"0/0/1/1", "0/0/1/2", "0/0/1/3"},
                    "2147483647"},
        DamagedList{"count_of_fifty_million",
                    CountSetTo("50000000"),
                    {"0/0/1/1", "0/0/1/2", "0/0/1/3"},
                    "50000000"},
        DamagedList{"count_of_a_hundred_thousand",
                    CountSetTo("100000"),
                    {"0/0/1/1", "0/0/1/2", "0/0/1/3"},
                    "100000"},
        DamagedList{"count_as_text",
                    "UPDATE prefs SET type = 'string', value = 'abc' WHERE key = "
                    "'GameLevelDataStringArray'",
                    {"0/0/1/1", "0/0/1/2", "0/0/1/3"},
                    "GameLevelDataStringArray"},
        DamagedList{"count_null",
                    CountSetTo("NULL"),
                    {"0/0/1/1", "0/0/1/2", "0/0/1/3"},
                    "GameLevelDataStringArray"},
        DamagedList{"count_blob",
                    CountSetTo("x'0102'"),
                    {"0/0/1/1", "0/0/1/2", "0/0/1/3"},
                    "GameLevelDataStringArray"},
        DamagedList{"row_blob",
                    "UPDATE prefs SET value = x'00ff' WHERE key = 'GameLevelDataStringArray1'",
                    {"0/0/1/1", "0/0/1/3"},
                    "GameLevelDataStringArray1"},
        DamagedList{"row_of_another_kind",
                    "UPDATE prefs SET type = 'int', value = 5 WHERE key = "
                    "'GameLevelDataStringArray1'",
                    {"0/0/1/1", "0/0/1/3"},
                    "GameLevelDataStringArray1"},
        DamagedList{"row_missing",
                    "DELETE FROM prefs WHERE key = 'GameLevelDataStringArray1'",
                    {"0/0/1/1", "0/0/1/3"},
                    "GameLevelDataStringArray"}),
    [](const auto& info) { return std::string(info.param.name); });

// Before a damaged list is written over, the whole store is copied aside: the rows skipped stay
// in the copy.
TEST_F(GameDataManagerTest, ADamagedListIsCopiedAsideBeforeItIsWrittenOver) {
    ASSERT_TRUE(
        GameDataManager::SetListString("GameLevelData", std::vector<std::string>{"a", "b", "c"}));
    PlayerPrefs::UseMemoryStore();
    Exec("UPDATE prefs SET value = x'00ff' WHERE key = 'GameLevelDataStringArray1'");
    const Rows damaged = ReadRows();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    Debug::SetEchoToStderr(false);
    EXPECT_EQ(GameDataManager::GetListString("GameLevelData"),
              (std::vector<std::string>{"a", "c"}));
    // The read above skipped position 1, and this write puts "c" there, so the spoilt row survives
    // just in the backup.
    ASSERT_TRUE(
        GameDataManager::SetListString("GameLevelData", std::vector<std::string>{"a", "c", "d"}));
    // A second write of the run needs no second copy.
    ASSERT_TRUE(GameDataManager::SetListString("GameLevelData",
                                               std::vector<std::string>{"a", "c", "d", "e"}));
    Debug::SetEchoToStderr(true);
    PlayerPrefs::UseMemoryStore();

    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.backup-")) {
            copies.push_back(entry.path());
        }
    }
    // Two writes followed the damaged read, yet one backup is expected, and it must hold the rows
    // from before the first of them.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadRows(copies.front()), damaged);
}

// Spaces, tabs and line breaks around the word are ignored, and so is its case: " TRUE\t" is true.
// A space inside is not, so "Tru e" is false, as are "1" and "yes".
TEST(GameDataManager, GetBoolParsesTrueAndFalseOnly) {
    PlayerPrefs::UseMemoryStore();
    const std::pair<const char*, bool> cases[] = {
        {"True", true},   {"true", true},     {" TRUE\t", true}, {"tRuE\n", true},
        {"False", false}, {" false ", false}, {"", false},       {"1", false},
        {"yes", false},   {"Tru e", false},   {"Truee", false},
    };
    for (const auto& [text, expected] : cases) {
        PlayerPrefs::SetString("XBool", text);
        EXPECT_EQ(GameDataManager::GetBool("X"), expected) << '"' << text << '"';
    }
    GameDataManager::SetBool("X", false);
    EXPECT_EQ(PlayerPrefs::GetString("XBool"), "False");
}

// Both kinds add "Bool" to the name, so under one name the last write wins and the other getter
// meets text it cannot use: "True" is no number and gives 0, "5" is not true and gives false.
TEST(GameDataManager, LongRoundTripsEvery64BitValueAndSharesTheBoolKey) {
    PlayerPrefs::UseMemoryStore();
    for (const std::int64_t v :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
          std::int64_t{-1}, std::int64_t{0}, std::int64_t{1} << 40}) {
        GameDataManager::SetLong("Time_NextDayData", v);
        EXPECT_EQ(PlayerPrefs::GetString("Time_NextDayDataBool"), std::to_string(v));
        EXPECT_EQ(GameDataManager::GetLong("Time_NextDayData"), v);
    }
    GameDataManager::SetBool("Time_NextDayData", true);
    EXPECT_EQ(GameDataManager::GetLong("Time_NextDayData"), 0);
    GameDataManager::SetLong("Time_NextDayData", 5);
    EXPECT_FALSE(GameDataManager::GetBool("Time_NextDayData"));
}

// The whole text must be a number in range. 9223372036854775808 is one above the largest signed
// 64-bit value, and the leading space in " 5" is refused, although GetBool ignores such spaces.
// The log must name the full stored key, "TBool".
TEST(GameDataManager, GetLongOfOtherTextIsZeroAndLogged) {
    PlayerPrefs::UseMemoryStore();
    Debug::SetEchoToStderr(false);
    for (const char* text : {"abc", "12x", "9223372036854775808", " 5", "1.5", "-"}) {
        Debug::ClearRecent();
        PlayerPrefs::SetString("TBool", text);
        EXPECT_EQ(GameDataManager::GetLong("T"), 0) << text;
        EXPECT_TRUE(Debug::RecentContains("TBool")) << text;
    }
    Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace lk
