#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "platform/log/Debug.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace lk {
namespace {

std::unique_ptr<SqlitePrefsStore> OpenIn(const std::filesystem::path& dir) {
    std::string error;
    auto store = SqlitePrefsStore::Open(dir, error);
    EXPECT_TRUE(store) << error;
    return store;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows as another program sees them, read through a second connection.
int RowCount(const std::filesystem::path& db) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM prefs", -1, &s, nullptr);
    const int count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return count;
}

void ExecSql(const std::filesystem::path& db, const char* sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

// The behaviour every store shares, run against both.
class AnyStore : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string_view(GetParam()) == "sqlite") {
            store_ = OpenIn(dir_.path());
        } else {
            store_ = std::make_unique<MemoryPrefsStore>();
        }
        ASSERT_TRUE(store_);
    }
    test::TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(AnyStore, MissingAndMistypedKeysGiveDefaults) {
    PrefsStore& s = *store_;
    EXPECT_EQ(s.GetInt("none"), 0);
    EXPECT_EQ(s.GetFloat("none"), 0.0f);
    EXPECT_EQ(s.GetString("none"), "");
    EXPECT_FALSE(s.HasKey("none"));

    ASSERT_TRUE(s.SetString("text", "7"));
    ASSERT_TRUE(s.SetInt("int", 7));
    ASSERT_TRUE(s.SetFloat("float", 7.5f));
    EXPECT_EQ(s.GetInt("text"), 0);
    EXPECT_EQ(s.GetFloat("text"), 0.0f);
    EXPECT_EQ(s.GetString("int"), "");
    EXPECT_EQ(s.GetFloat("int"), 0.0f);
    EXPECT_EQ(s.GetInt("float"), 0);
    EXPECT_EQ(s.GetString("float"), "");

    // A write of another kind replaces the value and its kind.
    ASSERT_TRUE(s.SetInt("text", 3));
    EXPECT_EQ(s.GetInt("text"), 3);
    EXPECT_EQ(s.GetString("text"), "");
}

TEST_P(AnyStore, KeysAreStoredLiterally) {
    PrefsStore& s = *store_;
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "a\"b'c", "%", "_", "", "?1", "键"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(s.SetInt(keys[i], static_cast<std::int32_t>(i) + 1)) << keys[i];
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(s.GetInt(keys[i]), static_cast<std::int32_t>(i) + 1) << keys[i];
    }
    EXPECT_EQ(s.GetInt("a"), 0);  // "%" and "_" are not patterns
    ASSERT_TRUE(s.DeleteKey("%"));
    EXPECT_FALSE(s.HasKey("%"));
    EXPECT_TRUE(s.HasKey("_"));
    EXPECT_EQ(s.Keys().size(), keys.size() - 1);
    ASSERT_TRUE(s.DeleteAll());
    EXPECT_TRUE(s.Keys().empty());
}

TEST_P(AnyStore, ValuesKeepEveryBit) {
    PrefsStore& s = *store_;
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(s.SetInt("min", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(s.SetFloat("tenth", 0.1f));
    ASSERT_TRUE(s.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    ASSERT_TRUE(s.SetString("nul", withNul));
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetString("nul"), withNul);
}

INSTANTIATE_TEST_SUITE_P(Stores, AnyStore, ::testing::Values("memory", "sqlite"));

TEST(SqlitePrefsStore, ValuesSurviveReopening) {
    test::TempDir dir;
    {
        auto store = OpenIn(dir.path());
        ASSERT_TRUE(store->SetInt("Coins", -42));
        ASSERT_TRUE(store->SetFloat("Volume", 0.75f));
        ASSERT_TRUE(store->SetString("Tolvendrik_Priva", "1"));
        ASSERT_TRUE(store->SetString("Tolvendrik_Priva", "中文"));
    }
    auto store = OpenIn(dir.path());
    EXPECT_EQ(store->GetInt("Coins"), -42);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetString("Tolvendrik_Priva"), "中文");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Coins", "Tolvendrik_Priva", "Volume"}));
}

TEST(SqlitePrefsStore, WriteIsVisibleToAnotherConnectionAtOnce) {
    test::TempDir dir;
    auto store = OpenIn(dir.path());
    ASSERT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(RowCount(store->Path()), 1);
}

TEST(SqlitePrefsStore, BatchCommitsOnceAtTheOutermostScopeEnd) {
    test::TempDir dir;
    auto store = OpenIn(dir.path());
    {
        PrefsStore::Batch outer(*store);
        {
            PrefsStore::Batch inner(*store);
            for (int i = 0; i < 10; ++i)
                ASSERT_TRUE(store->SetInt("k" + std::to_string(i), i));
        }
        EXPECT_EQ(RowCount(store->Path()), 0);  // nothing committed yet
        EXPECT_EQ(store->GetInt("k9"), 9);      // but the writer reads its own writes
        EXPECT_TRUE(outer.Commit());
        EXPECT_EQ(RowCount(store->Path()), 10);
        ASSERT_TRUE(store->SetInt("after", 1));  // back to single durable writes
        EXPECT_EQ(RowCount(store->Path()), 11);
    }
    store.reset();
    EXPECT_EQ(OpenIn(dir.path())->GetInt("k3"), 3);
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideAndAFreshStoreStarts) {
    test::TempDir dir;
    const auto db = dir / "prefs.sqlite3";
    GetParam().make(db);
    const std::string damagedBytes = ReadBytes(db);
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();

    auto store = OpenIn(dir.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(Debug::RecentContains(db.string()));
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.corrupt"), damagedBytes);
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_TRUE(store->SetInt("fresh", 1));
    store.reset();

    // Damaged a second time: the first copy stays, the next one gets a number.
    GetParam().make(db);
    store = OpenIn(dir.path());
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.corrupt"), damagedBytes);
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.corrupt.1"), ReadBytes(dir / "prefs.sqlite3.corrupt"));
    EXPECT_EQ(store->GetInt("fresh"), 0);
    Debug::SetEchoToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedDatabase,
    ::testing::Values(Damage{"garbage",
                             [](const std::filesystem::path& db) {
                                 std::filesystem::remove(db);
                                 WriteBytes(db, std::string(4096, '\x5a') + "not a database");
                             }},
                      Damage{"wrong_schema",
                             [](const std::filesystem::path& db) {
                                 std::filesystem::remove(db);
                                 ExecSql(db, "CREATE TABLE prefs(name TEXT, data BLOB)");
                             }},
                      Damage{"truncated_header",
                             [](const std::filesystem::path& db) {
                                 std::filesystem::remove(db);
                                 WriteBytes(db, "SQLite format 3");
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStore, FailingWriteIsLoggedAndReported) {
    test::TempDir dir;
    auto store = OpenIn(dir.path());
    ASSERT_TRUE(store->SetInt("k", 1));
    ExecSql(store->Path(), "DROP TABLE prefs");  // another program breaks the file under us
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();
    EXPECT_FALSE(store->SetInt("k", 2));
    EXPECT_TRUE(Debug::RecentContains("cannot store 'k'"));
    EXPECT_EQ(store->GetInt("k"), 0);
    Debug::SetEchoToStderr(true);
}

TEST(SqlitePrefsStore, MissingFolderIsAnErrorNotADamagedFile) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(SqlitePrefsStore::Open(dir / "absent", error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
}

TEST(PlayerPrefs, FacadeUsesTheBoundStore) {
    test::TempDir dir;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("a", 5);
        PlayerPrefs::SetString("b", "x");
    }
    PlayerPrefs::UseMemoryStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "x");

    // An unusable folder leaves the game running on a memory store.
    Debug::SetEchoToStderr(false);
    EXPECT_FALSE(PlayerPrefs::Open(dir / "absent"));
    Debug::SetEchoToStderr(true);
    EXPECT_TRUE(PlayerPrefs::SetInt("c", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 1);
    PlayerPrefs::UseMemoryStore();
}

}  // namespace
}  // namespace lk
