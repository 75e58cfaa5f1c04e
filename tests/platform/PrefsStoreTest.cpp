/*
 * Exercises the preference stores, in memory and in SQLite, and the PlayerPrefs facade that
 * forwards to the one currently bound. Most tests open a store in a temporary folder, write
 * through it, then check the result through a second raw connection, the file's bytes or a
 * reopened store. Damaged files, refused access, a foreign lock and a full disk are produced for
 * real rather than simulated. The log and the store bound to PlayerPrefs are shared by the whole
 * process, so tests clear the recent lines before counting them, switch the echo back on, and
 * return the facade to a memory store when done.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "platform/log/Debug.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// Returns null after recording a failure. EXPECT is used because ASSERT needs a function that
// returns void, so a caller that must not go on has to check the pointer itself.
std::unique_ptr<SqlitePrefsStore> OpenIn(const std::filesystem::path& dir) {
    std::string error;
    auto store = SqlitePrefsStore::Open(dir, error);
    EXPECT_TRUE(store) << error;
    return store;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Replaces whatever the file held. The temporary stream closes at the end of the statement, so
    // the bytes are in the file before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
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
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return count;
}

// Plays the other program: it has its own connection and creates the file if there is none. A
// failed ASSERT leaves only this helper; the calling test carries on.
void ExecSql(const std::filesystem::path& db, const char* sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

// The behaviour every store shares, run against both.
class AnyStore : public ::testing::TestWithParam<const char*> {
  protected:
    // A fatal failure here keeps the test body from running, so the tests may dereference store_
    // without a check.
    void SetUp() override {
        if (std::string_view(GetParam()) == "sqlite") {
            store_ = OpenIn(dir_.path());
        } else {
            store_ = std::make_unique<MemoryPrefsStore>();
        }
        ASSERT_TRUE(store_);
    }
    // Declared before store_ so that it is destroyed after it: the database is closed before its
    // folder goes.
    test::TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(AnyStore, MissingAndMistypedKeysGiveDefaults) {
    PrefsStore& s = *store_;
    EXPECT_EQ(s.GetInt("none"), 0);
    EXPECT_EQ(s.GetFloat("none"), 0.0f);
    EXPECT_EQ(s.GetString("none"), "");
    EXPECT_FALSE(s.HasKey("none"));

    // The text "7" looks like a number on purpose: the getters must go by the stored kind and not
    // convert.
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
    // One key holds one value, so the earlier text must be gone and not live on beside the number.
    EXPECT_EQ(s.GetInt("text"), 3);
    EXPECT_EQ(s.GetString("text"), "");
}

TEST_P(AnyStore, KeysAreStoredLiterally) {
    PrefsStore& s = *store_;
    // Each key would go wrong if it were pasted into SQL, taken as a pattern or treated as absent:
    // quotes, wildcards, the empty key, a parameter marker and a multi-byte character.
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --", "a\"b'c", "%", "_", "", "?1", "键"};
    // Values start at 1 because 0 is what a missing key returns.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(s.SetInt(keys[i], static_cast<std::int32_t>(i) + 1)) << keys[i];
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(s.GetInt(keys[i]), static_cast<std::int32_t>(i) + 1) << keys[i];
    }
    EXPECT_EQ(s.GetInt("a"), 0);  // "%" and "_" are not patterns
    // As a pattern "%" would match all seven keys; taken literally it removes one and leaves six.
    ASSERT_TRUE(s.DeleteKey("%"));
    EXPECT_FALSE(s.HasKey("%"));
    EXPECT_TRUE(s.HasKey("_"));
    EXPECT_EQ(s.Keys().size(), keys.size() - 1);
    ASSERT_TRUE(s.DeleteAll());
    EXPECT_TRUE(s.Keys().empty());
}

TEST_P(AnyStore, ValuesKeepEveryBit) {
    PrefsStore& s = *store_;
    // The explicit length is needed: built from the literal alone, the string would end at the NUL
    // and hold only "a".
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(s.SetInt("min", std::numeric_limits<std::int32_t>::min()));
    // 0.1f has no exact decimal form of a few digits, and the smallest denormal below becomes 0 if
    // denormals are flushed, so a shortened or rounded trip through storage shows up here.
    ASSERT_TRUE(s.SetFloat("tenth", 0.1f));
    ASSERT_TRUE(s.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    ASSERT_TRUE(s.SetString("nul", withNul));
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.GetString("nul"), withNul);
}

TEST_P(AnyStore, KeysWithAPrefixAreExactlyThoseInByteOrder) {
    PrefsStore& s = *store_;
    for (const char* key : {"L10", "L2", "L", "La", "K9", "L%", "M", "L_1"})
        ASSERT_TRUE(s.SetInt(key, 1));
    // The order is that of the bytes: '%' (0x25), '1' (0x31), '2', '_' (0x5F), 'a' (0x61). Hence
    // "L10" precedes "L2", and the prefix itself counts as a match and comes first.
    EXPECT_EQ(s.KeysWithPrefix("L"),
              (std::vector<std::string>{"L", "L%", "L10", "L2", "L_1", "La"}));
    EXPECT_EQ(s.KeysWithPrefix("L1"), std::vector<std::string>{"L10"});
    EXPECT_TRUE(s.KeysWithPrefix("N").empty());
    // The empty prefix matches all eight keys.
    EXPECT_EQ(s.KeysWithPrefix("").size(), 8u);
}

// SetUp compares these names: "sqlite" selects the database, and another value selects the memory
// store.
INSTANTIATE_TEST_SUITE_P(Stores, AnyStore, ::testing::Values("memory", "sqlite"));

// Rows another program wrote with a value that is not of their kind read as nothing through
// every getter, and are said in the log instead of passing for a stored 0 or "".
TEST(SqlitePrefsStore, RowsNotOfTheirKindReadAsNothingAndAreSaid) {
    // The value column is SQL source text, quotes included, and is inserted as it stands.
    // 1099511627776 is 2^40, too large for 32 bits, and 1e300 is too large for a float. A whole
    // number in a float row is still readable, while 2.5 in an int row is not cut to 2.
    const struct {
        const char* type;
        const char* value;
        PrefsValue read;
    } cases[] = {
        {"int", "5", std::int32_t{5}},
        {"float", "2", 2.0f},
        {"string", "'a'", std::string("a")},
        {"int", "'abc'", PrefsUnreadable{}},
        {"int", "NULL", PrefsUnreadable{}},
        {"int", "x'01'", PrefsUnreadable{}},
        {"int", "1099511627776", PrefsUnreadable{}},
        {"int", "2.5", PrefsUnreadable{}},
        {"float", "'x'", PrefsUnreadable{}},
        {"float", "1e300", PrefsUnreadable{}},
        {"string", "x'41'", PrefsUnreadable{}},
        {"string", "NULL", PrefsUnreadable{}},
    };
    test::TempDir dir;
    { auto store = OpenIn(dir.path()); }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // For i = 3 this builds INSERT INTO prefs VALUES ('k3', 'int', 'abc'). The table exists
        // because the store opened just before created it, and that store is closed again by now.
        ExecSql(dir / "prefs.sqlite3", ("INSERT INTO prefs VALUES ('k" + std::to_string(i) +
                                        "', '" + cases[i].type + "', " + cases[i].value + ")")
                                           .c_str());
    }
    auto store = OpenIn(dir.path());
    Debug::SetEchoToStderr(false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(std::string(cases[i].type) + " " + cases[i].value);
        const PrefsValue read = store->Read(key);
        // Compares the kind first; the readable rows are then compared by value as well.
        EXPECT_EQ(read.index(), cases[i].read.index());
        if (std::holds_alternative<PrefsUnreadable>(read)) {
            // Cleared after Read, so the line found below must come from the getters.
            Debug::ClearRecent();
            EXPECT_EQ(store->GetInt(key), 0);
            EXPECT_EQ(store->GetFloat(key), 0.0f);
            EXPECT_EQ(store->GetString(key), "");
            // The quotes around the key matter: without the closing one, k1 would also be found in
            // a line about k10.
            EXPECT_TRUE(Debug::RecentContains("'" + key + "'"));
            // Unreadable is not the same as absent: the row is still there and the key still
            // counts.
            EXPECT_TRUE(store->HasKey(key));
        } else {
            EXPECT_TRUE(read == cases[i].read);
        }
    }
    Debug::SetEchoToStderr(true);
}

TEST(SqlitePrefsStore, ValuesSurviveReopening) {
    test::TempDir dir;
    {
        auto store = OpenIn(dir.path());
        ASSERT_TRUE(store->SetInt("Coins", -42));
        ASSERT_TRUE(store->SetFloat("Volume", 0.75f));
        ASSERT_TRUE(store->SetString("Tolvendrik_Priva", "1"));
        // The second write to the key must replace the first, so three keys remain after
        // reopening, not four.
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
    // No flush, batch or close comes between the write and the count, so a single SetInt must
    // commit by itself.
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
        // The inner batch has ended here, yet its ten writes stay uncommitted because the outer
        // one is still open.
        EXPECT_EQ(RowCount(store->Path()), 0);  // nothing committed yet
        EXPECT_EQ(store->GetInt("k9"), 9);      // but the writer reads its own writes
        // Commits before the scope ends. The outer object still exists afterwards, but the next
        // write no longer waits for it, as the count of 11 shows.
        EXPECT_TRUE(outer.Commit());
        EXPECT_EQ(RowCount(store->Path()), 10);
        ASSERT_TRUE(store->SetInt("after", 1));  // back to single durable writes
        EXPECT_EQ(RowCount(store->Path()), 11);
    }
    store.reset();
    EXPECT_EQ(OpenIn(dir.path())->GetInt("k3"), 3);
}

struct Damage {
    // Also used as the test's name suffix, where GoogleTest expects letters, digits and
    // underscores.
    const char* name;
    // Must work whether or not a database is already at the path, and must write the same bytes
    // each time, because the test compares the two copies with each other.
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// object's raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

// Damages the file twice. The first round checks that the bytes survive in a side file and that
// the new store accepts writes; the second checks that the earlier copy is not overwritten.
TEST_P(DamagedDatabase, IsMovedAsideAndAFreshStoreStarts) {
    test::TempDir dir;
    const auto db = dir / "prefs.sqlite3";
    GetParam().make(db);
    // Read before opening, since opening puts a new database in this place.
    const std::string damagedBytes = ReadBytes(db);
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();

    auto store = OpenIn(dir.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(Debug::RecentContains(db.string()));
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.corrupt"), damagedBytes);
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_TRUE(store->SetInt("fresh", 1));
    // Closes the connection before make replaces the file underneath it.
    store.reset();

    // Damaged a second time: the first copy stays, the next one gets a number.
    GetParam().make(db);
    store = OpenIn(dir.path());
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.corrupt"), damagedBytes);
    EXPECT_EQ(ReadBytes(dir / "prefs.sqlite3.corrupt.1"), ReadBytes(dir / "prefs.sqlite3.corrupt"));
    // The value went with the second damaged file; nothing is carried over into the new store.
    EXPECT_EQ(store->GetInt("fresh"), 0);
    Debug::SetEchoToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedDatabase,
    ::testing::Values(Damage{"garbage",
                             [](const std::filesystem::path& db) {
                                 // Does nothing on the first round and clears away the working
                                 // database on the second.
                                 std::filesystem::remove(db);
                                 WriteBytes(db, std::string(4096, '\x5a') + "not a database");
                             }},
                      Damage{"wrong_schema",
                             [](const std::filesystem::path& db) {
                                 std::filesystem::remove(db);
                                 // A sound SQLite file whose table has the wrong columns. It opens
                                 // without complaint, so only a check of the schema can tell.
                                 // Without the removal above, the second CREATE TABLE would fail
                                 // because the table exists.
                                 ExecSql(db, "CREATE TABLE prefs(name TEXT, data BLOB)");
                             }},
                      Damage{"truncated_header",
                             [](const std::filesystem::path& db) {
                                 std::filesystem::remove(db);
                                 // Fifteen bytes of the opening signature, far short of SQLite's
                                 // 100-byte header.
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
    // A lost table is a real failure and returns false, unlike a lock or a full disk, where the
    // store accepts the write and holds it.
    EXPECT_FALSE(store->SetInt("k", 2));
    EXPECT_TRUE(Debug::RecentContains("cannot store 'k'"));
    // The 1 stored earlier went with the table, so the getter falls back to its default.
    EXPECT_EQ(store->GetInt("k"), 0);
    Debug::SetEchoToStderr(true);
}

TEST(SqlitePrefsStore, MissingFolderIsAnErrorNotADamagedFile) {
    test::TempDir dir;
    std::string error;
    // Open returns null and puts the reason in error, which must name the folder.
    EXPECT_FALSE(SqlitePrefsStore::Open(dir / "absent", error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
}

// Settings a folder cannot give us are no damage: whatever is there stays exactly where it is,
// the run goes on without saving, and the log says so once.
struct Unopenable {
    const char* name;
    // Puts something at db that cannot be opened as a database; the path is free when this is
    // called.
    std::function<void(const std::filesystem::path& db)> make;
    bool needsPermissions;  // root reads and writes whatever the permissions say
};

void PrintTo(const Unopenable& c, std::ostream* os) {
    *os << c.name;
}

class UnopenableDatabase : public ::testing::TestWithParam<Unopenable> {};

TEST_P(UnopenableDatabase, IsLeftWhereItIsAndTheRunSavesNothing) {
    if (GetParam().needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which permissions do not stop";
    }
    test::TempDir dir;
    const auto db = dir / "prefs.sqlite3";
    GetParam().make(db);
    // The names in the folder beforehand. Comparing them with those found afterwards catches a
    // file that was moved aside, copied or newly created.
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        before.push_back(entry.path().filename().string());
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();

    // Open reports the failure, yet the calls after it succeed, because the facade then works on
    // memory for the rest of the run.
    EXPECT_FALSE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(PlayerPrefs::SetInt("Coins", 5));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    // More writes, to show that they add no further log lines.
    for (int i = 0; i < 3; ++i)
        PlayerPrefs::SetString("k" + std::to_string(i), "v");
    // Lets go of the store used here so that later tests do not inherit its values.
    PlayerPrefs::UseMemoryStore();
    Debug::SetEchoToStderr(true);

    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        after.push_back(entry.path().filename().string());
    EXPECT_EQ(after, before);
    const auto lines = Debug::Recent();
    // Lines of any level count, so one message covers the failed open and all four writes.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(db.string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("not be saved"), std::string::npos) << lines[0].text;
    // Gives the owner full access again so that the folder can be cleaned up.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    std::error_code ec;
    // The error code is ignored because for a dangling link there is no target whose permissions
    // could be set.
    std::filesystem::permissions(db, std::filesystem::perms::owner_all, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnopenableDatabase,
    ::testing::Values(Unopenable{"a_folder",
                                 [](const std::filesystem::path& db) {
                                     std::filesystem::create_directory(db);
                                     // Gives the folder some content, so that it is not an empty
                                     // one that could be removed unnoticed.
                                     WriteBytes(db / "inside", "kept");
                                 },
                                 false},
                      Unopenable{"a_link_to_nothing",
                                 [](const std::filesystem::path& db) {
                                     // The target's folder is missing too, so SQLite cannot create
                                     // the file through the link.
                                     std::filesystem::create_symlink(
                                         db.parent_path() / "gone" / "prefs.sqlite3", db);
                                 },
                                 false},
                      Unopenable{"a_link_to_a_missing_file",
                                 [](const std::filesystem::path& db) {
                                     // Here the target's folder exists, so opening with permission
                                     // to create would quietly make elsewhere.sqlite3, and the
                                     // listing would show it.
                                     std::filesystem::create_symlink(
                                         db.parent_path() / "elsewhere.sqlite3", db);
                                 },
                                 false},
                      Unopenable{"no_read_permission",
                                 [](const std::filesystem::path& db) {
                                     // The schema is valid, which leaves the permissions as the
                                     // only obstacle.
                                     ExecSql(db,
                                             "CREATE TABLE prefs(key TEXT PRIMARY KEY, type "
                                             "TEXT NOT NULL, value)");
                                     std::filesystem::permissions(db, std::filesystem::perms::none);
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Makes a file unwritable even for root, where the file system allows it; false otherwise.
bool MakeUnwritable(const std::filesystem::path& file, bool unwritable) {
    if (::geteuid() != 0) {
        std::filesystem::permissions(file, unwritable ? std::filesystem::perms::owner_read
                                                      : std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
        return true;
    }
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The present flags are read first so that only the immutable one changes and the others are
    // written back as they were.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = unwritable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A database we may read but not write: the progress in it is read, writes are kept for the run,
// and one line says so instead of one line per write.
TEST(SqlitePrefsStore, AReadOnlyDatabaseIsReadAndSaidOnce) {
    test::TempDir dir;
    {
        auto store = OpenIn(dir.path());
        ASSERT_TRUE(store->SetInt("Coins", 40));
    }
    const auto db = dir / "prefs.sqlite3";
    if (!MakeUnwritable(db, true)) GTEST_SKIP() << "cannot make a file read-only here";
    const std::string bytes = ReadBytes(db);
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();
    // Open succeeds here, unlike for a database that cannot be read, because the saved values are
    // available.
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
    // Three batches of two writes each: six chances to log an error, of which one may be used.
    for (int save = 0; save < 3; ++save) {
        PlayerPrefs::Batch batch;
        EXPECT_TRUE(PlayerPrefs::SetInt("Coins", 41 + save));
        EXPECT_TRUE(PlayerPrefs::SetString("Level", "1-" + std::to_string(save)));
    }
    // The last round wrote 41 + 2, and the run reads its own value although the file still holds
    // 40.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 43);
    // The store is released while the file is still unwritable; in the other order its kept writes
    // could reach the file and change the bytes compared below.
    PlayerPrefs::UseMemoryStore();
    Debug::SetEchoToStderr(true);
    MakeUnwritable(db, false);

    EXPECT_EQ(ReadBytes(db), bytes);
    std::size_t errors = 0;
    for (const auto& line : Debug::Recent()) {
        // Only errors are counted, so messages of other levels may appear beside the one.
        if (line.level == Debug::Level::Error) ++errors;
    }
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(Debug::RecentContains("read-only")) << db;
}

// Frames of a 60 Hz game until the store holds nothing back, for at most a second.
void FramesUntilStored(PrefsStore& store) {
    for (int frame = 0; frame < 60 && store.HeldWrites() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        store.NextFrame();
    }
}

// Another program holds the lock. No call may keep a frame waiting, and what was written
// reaches the file, in order, once the lock is free (here: when the store closes at quit).
TEST(SqlitePrefsStore, ALockedDatabaseNeverHoldsUpAFrameAndLosesNothing) {
    // BEGIN IMMEDIATE keeps other writers out but lets them read; BEGIN EXCLUSIVE can shut out
    // readers too, depending on the journal mode.
    for (const char* lock : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(lock);
        test::TempDir dir;
        auto store = OpenIn(dir.path());
        ASSERT_TRUE(store->SetInt("kept", 1));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store->Path().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        if (std::string_view(lock) == "BEGIN EXCLUSIVE") {
            // The lock is taken at the first write.
            ASSERT_EQ(sqlite3_exec(other, "DELETE FROM prefs WHERE key = 'none'", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        }
        Debug::SetEchoToStderr(false);

        // Runs the call once and returns how long it took.
        const auto slowest = [](const std::function<void()>& call) {
            const auto start = std::chrono::steady_clock::now();
            call();
            return std::chrono::steady_clock::now() - start;
        };
        std::vector<std::chrono::steady_clock::duration> times;
        // The write cannot reach the file now, yet it returns true: the store has accepted it and
        // keeps it.
        times.push_back(slowest([&] { EXPECT_TRUE(store->SetInt("Coins", 5)); }));
        times.push_back(slowest([&] {
            // The batch ends inside the timed call, so its attempt to commit is measured too.
            PrefsStore::Batch batch(*store);
            for (int i = 0; i < 10; ++i)
                EXPECT_TRUE(store->SetString("Won" + std::to_string(i), "0/0/1/1"));
            EXPECT_TRUE(store->SetInt("WonCount", 10));
        }));
        times.push_back(slowest([&] { EXPECT_TRUE(store->SetInt("Coins", 6)); }));
        times.push_back(slowest([&] { EXPECT_TRUE(store->DeleteKey("Won9")); }));
        // Reads must answer from the held writes, giving the newer 6 and, below, a deleted Won9.
        times.push_back(slowest([&] { EXPECT_EQ(store->GetInt("Coins"), 6); }));
        times.push_back(slowest([&] { EXPECT_FALSE(store->HasKey("Won9")); }));
        times.push_back(slowest([&] { store->NextFrame(); }));  // still locked: still held
        for (const auto& t : times)
            EXPECT_LT(t, std::chrono::milliseconds(50));
        // One Coins, ten Won keys, WonCount, the second Coins and the deletion make 14. Coins
        // counts twice, so held writes form a sequence and are not merged by key.
        EXPECT_EQ(store->HeldWrites(), 14u);

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // A later frame stores them; a last write waits at quit.
        FramesUntilStored(*store);
        EXPECT_EQ(store->HeldWrites(), 0u);
        // kept, Coins, WonCount and Won0 to Won8 are 12 rows. Won9 was written and then deleted,
        // so replaying in another order could leave it behind.
        EXPECT_EQ(RowCount(store->Path()), 12);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        // Held again, and no frame follows the release of the lock, so only closing the store can
        // bring the 7 to the file.
        EXPECT_TRUE(store->SetInt("Coins", 7));
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        store.reset();
        Debug::SetEchoToStderr(true);
        store = OpenIn(dir.path());
        EXPECT_EQ(store->GetInt("kept"), 1);
        EXPECT_EQ(store->GetInt("Coins"), 7);
        EXPECT_EQ(store->GetString("Won8"), "0/0/1/1");
        EXPECT_EQ(store->GetInt("WonCount"), 10);
        EXPECT_FALSE(store->HasKey("Won9"));
    }
}

// While it lives, files of this process may not grow past `bytes`: a full disk, for one test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // The default action of SIGXFSZ ends the process; once it is ignored, the write fails with
        // an error that SQLite can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a dead process
        rlimit tight = old_;
        // Only the soft limit is lowered. The hard one stays, so an ordinary process may raise the
        // soft limit again.
        tight.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { Lift(); }
    // Works once; later calls, including the destructor's, do nothing. The old limit returns
    // before the old signal action, so there is no moment when a write past the limit could end
    // the process.
    void Lift() {
        if (lifted_) return;
        lifted_ = true;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
    bool lifted_ = false;
};

// The disk fills up halfway through a save. The save must not go on key by key outside its
// transaction: it is kept whole, readable, and stored in one go once there is room again.
TEST(SqlitePrefsStore, ASaveCutShortByAFullDiskIsKeptWholeAndStoredLater) {
    test::TempDir dir;
    auto store = OpenIn(dir.path());
    ASSERT_TRUE(store->SetInt("before", 1));
    const std::string big(1 << 20, 'x');  // past SQLite's page cache: pages reach the file
    Debug::SetEchoToStderr(false);
    {
        // Leaves 256 KiB of room, while the batch below needs over 4 MiB, so it runs out partway
        // through.
        FileSizeLimit full(std::filesystem::file_size(store->Path()) + 256 * 1024);
        {
            PrefsStore::Batch batch(*store);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(store->SetString("big" + std::to_string(i), big));
            EXPECT_TRUE(store->SetInt("after", 2));
            // The count stays at the one earlier row even after the failure, so the later SetInt
            // did not commit by itself.
            EXPECT_EQ(RowCount(store->Path()), 1);  // nothing of the save went in alone
            // True means accepted and kept, not stored: the row count after it is still 1.
            EXPECT_TRUE(batch.Commit());
        }
        EXPECT_EQ(RowCount(store->Path()), 1);
        EXPECT_EQ(store->GetInt("after"), 2);
        EXPECT_EQ(store->GetString("big3").size(), big.size());
        // Four big values and "after": the writes made before the disk filled are held along with
        // the later ones.
        EXPECT_EQ(store->HeldWrites(), 5u);
        store->NextFrame();  // still full: still held
        EXPECT_EQ(store->HeldWrites(), 5u);
    }
    // The limit ended with the scope above, so the next frames have room to store the batch.
    FramesUntilStored(*store);
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(store->HeldWrites(), 0u);
    // The row from before, the four big ones and "after".
    EXPECT_EQ(RowCount(store->Path()), 6);
}

// Damage read in the middle of a save: the copy must show the file before the save, and the
// save must still reach the file whole and in order.
TEST(SqlitePrefsStore, DamageFoundDuringABatchIsCopiedBeforeTheBatchIsStored) {
    test::TempDir dir;
    auto store = OpenIn(dir.path());
    ASSERT_TRUE(store->SetInt("k", 1));
    Debug::SetEchoToStderr(false);
    {
        PrefsStore::Batch batch(*store);
        ASSERT_TRUE(store->SetInt("k", 2));
        // Reported between two writes to the same key, so the write before it and those after it
        // must both survive, in order.
        store->NoteDamage("a list read short");
        ASSERT_TRUE(store->SetInt("k", 3));
        // Deleting a key that does not exist counts as success.
        ASSERT_TRUE(store->DeleteKey("gone"));
        EXPECT_EQ(store->GetInt("k"), 3);
    }
    FramesUntilStored(*store);
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(store->HeldWrites(), 0u);
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The rest of the name varies, so copies are recognised by how they begin.
        if (entry.path().filename().string().starts_with("prefs.sqlite3.backup-"))
            copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    // Also shows that the copy is a readable database, since RowCount gives -1 otherwise.
    EXPECT_EQ(RowCount(copies.front()), 1);
    store.reset();
    // The last write wins; storing the batch out of order could leave 2.
    EXPECT_EQ(OpenIn(dir.path())->GetInt("k"), 3);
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
    // The memory store starts empty and does not take over what the database held.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The batch ended before the switch, so both values must be in the file when it is opened
    // again.
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "x");

    // An unusable folder leaves the game running on a memory store.
    Debug::SetEchoToStderr(false);
    // Returns false but still binds a working store, which the next two checks use.
    EXPECT_FALSE(PlayerPrefs::Open(dir / "absent"));
    Debug::SetEchoToStderr(true);
    EXPECT_TRUE(PlayerPrefs::SetInt("c", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 1);
    // Drops "c" so that tests that run later start with an empty store.
    PlayerPrefs::UseMemoryStore();
}

}  // namespace
}  // namespace lk
