// Arbitrary rows in the prefs table, as another program or a damaged disk may leave them, read
// through every typed getter of the store and every reader of the game's lists and dictionaries.
// The input is a list of rows: [storage][key length][key][type][value length][value] ...
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDataManager.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace {

using namespace lk;

// One row to be put in the prefs table. `storage` is the SQLite type the value is bound with and
// is chosen apart from the `type` text, so the two may contradict each other; `value` stays raw
// bytes until Put reads them as a number, text or blob.
struct Row {
    std::string key;
    std::string type;
    int storage = SQLITE_NULL;
    std::string value;
};

// Takes `n` bytes (fewer at the end of the input).
std::string_view Take(std::string_view& in, std::size_t n) {
    // substr shortens the count to what is left, so the prefix removed next cannot run past the
    // end. The view points into the input and is no copy.
    const std::string_view taken = in.substr(0, n);
    in.remove_prefix(taken.size());
    return taken;
}

// The bytes 2, 1, 'k', 1, 2, 'h', 'i' give storage 1 + 2 % 5 = 3 (SQLITE_TEXT), key "k", type
// "float" and value "hi": text in a row that claims to be a float.
std::vector<Row> Rows(std::string_view in) {
    static const char* const kTypes[] = {"int", "float", "string"};
    std::vector<Row> rows;
    // Three bytes cover the two header reads below, and a pass uses up at least two, so the loop
    // ends even without the cap of 16. A row cut short is still kept: with no type byte left it
    // becomes an "int" with an empty value.
    while (in.size() >= 3 && rows.size() < 16) {
        Row row;
        const auto storage = static_cast<unsigned char>(in[0]);
        row.storage = 1 + storage % 5;  // SQLITE_INTEGER .. SQLITE_NULL
        const auto keyLength = static_cast<unsigned char>(in[1]);
        in.remove_prefix(2);
        row.key = Take(in, keyLength % 40);
        const auto type = in.empty() ? 0u : static_cast<unsigned char>(Take(in, 1)[0]);
        // Type bytes 250 to 255 take 1 to 6 bytes of free text as the type, so 252 reads three.
        row.type = type < 250 ? kTypes[type % 3] : std::string(Take(in, type - 249));
        const auto valueLength = in.empty() ? 0u : static_cast<unsigned char>(Take(in, 1)[0]);
        row.value = Take(in, valueLength);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The store under test and a second connection that writes its rows, on a memory file system
// where there is one.
struct Setting {
    std::filesystem::path folder;
    sqlite3* other = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::shared_ptr<SqlitePrefsStore> store;

    Setting() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        folder = base / ("lanekeep-fuzz-prefs-" + std::to_string(::getpid()));
        // Process ids come round again, and a folder left under the same name would already hold
        // the table and make CREATE TABLE fail.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The table of the store without its CHECK, so that any type text can be stored.
        sqlite3_open((folder / SqlitePrefsStore::kFileName).c_str(), &other);
        // The value column has no declared type, so SQLite keeps a value in the storage class it
        // was bound with instead of converting it. The table has to exist before the insert below
        // can be prepared.
        sqlite3_exec(other,
                     "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; CREATE TABLE "
                     "prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(other, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr);
        std::string error;
        store = SqlitePrefsStore::Open(folder, error);
        if (!store) __builtin_trap();
        PlayerPrefs::Use(store);
    }
    // PlayerPrefs is moved to another store first, as it was handed a share of this one. The
    // statement must be finalized before its connection, since sqlite3_close refuses while a
    // statement is open, and the folder goes last, once the database is no longer in use.
    ~Setting() {
        PlayerPrefs::UseMemoryStore();
        store.reset();
        sqlite3_finalize(insert);
        sqlite3_close(other);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Replaces the whole table in one transaction, so rows of an earlier input do not leak into
    // this one. When two rows share a key, INSERT OR REPLACE keeps the later.
    void Put(const std::vector<Row>& rows) const {
        sqlite3_exec(other, "BEGIN; DELETE FROM prefs", nullptr, nullptr, nullptr);
        for (const Row& row : rows) {
            // SQLITE_STATIC makes SQLite use the bytes in place, so `rows` must stay unchanged
            // until the step below has run. An empty string still has a non-null data(), so it is
            // bound as empty text and not as NULL.
            sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, row.type.data(), static_cast<int>(row.type.size()),
                              SQLITE_STATIC);
            std::int64_t whole = 0;
            double fraction = 0.0;
            // At most eight bytes are copied and the rest stay zero: on a little-endian machine
            // the single byte 5 gives the whole number 5. The double may come out as infinity or
            // NaN; SQLite stores a NaN as NULL.
            std::memcpy(&whole, row.value.data(), std::min(row.value.size(), sizeof whole));
            std::memcpy(&fraction, row.value.data(), std::min(row.value.size(), sizeof fraction));
            switch (row.storage) {
                case SQLITE_INTEGER:
                    sqlite3_bind_int64(insert, 3, whole);
                    break;
                case SQLITE_FLOAT:
                    sqlite3_bind_double(insert, 3, fraction);
                    break;
                case SQLITE_TEXT:
                    sqlite3_bind_text(insert, 3, row.value.data(),
                                      static_cast<int>(row.value.size()), SQLITE_STATIC);
                    break;
                case SQLITE_BLOB:
                    sqlite3_bind_blob(insert, 3, row.value.data(),
                                      static_cast<int>(row.value.size()), SQLITE_STATIC);
                    break;
                default:
                    sqlite3_bind_null(insert, 3);
                    break;
            }
            sqlite3_step(insert);
            // A stepped statement must be reset before it takes new bindings for the next row.
            sqlite3_reset(insert);
        }
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// The name of a list or dictionary the key could belong to: the key up to its first suffix.
std::string BaseOf(std::string_view key) {
    static const char* const kSuffixes[] = {
        "IntArray", "FloatArray", "StringArray", "ListIntint", "DicKeyInt", "DicVlueInt",
        "DicArray", "DicStrStr",  "DicKeyArray", "Bool",       "Vector2",   "Vector3"};
    // The earliest match of any suffix wins: "aBoolIntArray" has matches at 1 and 5 and gives "a".
    // A key without a suffix is its own base, and one that starts with a suffix gives an empty
    // base.
    std::size_t cut = key.size();
    for (const char* suffix : kSuffixes) {
        const auto at = key.find(suffix);
        if (at != std::string_view::npos) cut = std::min(cut, at);
    }
    return std::string(key.substr(0, cut));
}

void ReadAll(const std::string& base) {
    using GDM = GameDataManager;
    GDM::GetBool(base);
    GDM::GetLong(base);
    const auto ints = GDM::GetListInt(base);
    const auto floats = GDM::GetListFloat(base);
    const auto strings = GDM::GetListString(base);
    const auto lists = GDM::GetListListInt(base);
    GDM::GetDicIntInt(base);
    GDM::GetDicStrStr(base);
    GDM::GetDictionIntInt(base);
    GDM::GetDictionStringInt(base);
    GDM::GetDictionIntString(base);
    GDM::GetDictionstringString(base);
    GDM::GetVector2(base);
    GDM::GetVector3(base);
    // A list never holds more than the store has rows.
    const std::size_t rows = PlayerPrefs::Store().Keys().size();
    // Catches a reader that believes a length stored in a row instead of counting what is there.
    // For the list of lists only the outer size is checked.
    if (ints.size() > rows || floats.size() > rows || strings.size() > rows || lists.size() > rows)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Debug::SetEchoToStderr(false), true);
    (void)quiet;
    // Built on the first input and kept until exit; later inputs only change the rows.
    static const Setting setting;
    const std::vector<Row> rows = Rows({reinterpret_cast<const char*>(data), size});
    setting.Put(rows);
    const PrefsStore& store = *setting.store;
    // This base is read for every input, even one that gives no rows.
    std::set<std::string> bases = {"GameLevelData"};
    for (const Row& row : rows) {
        const PrefsValue value = store.Read(row.key);
        if (const auto* f = std::get_if<float>(&value); f && std::isnan(*f)) __builtin_trap();
        store.GetInt(row.key);
        store.GetFloat(row.key);
        store.GetString(row.key);
        if (!store.HasKey(row.key)) __builtin_trap();  // every row put there is found
        // Half of the key is a prefix the row itself matches: "Level1" asks for "Lev". A key of
        // one byte or none asks with an empty prefix.
        store.KeysWithPrefix(row.key.substr(0, row.key.size() / 2));
        // A set, so several rows of one list cause a single ReadAll.
        bases.insert(BaseOf(row.key));
    }
    for (const std::string& base : bases)
        ReadAll(base);
    Debug::ClearRecent();
    return 0;
}
