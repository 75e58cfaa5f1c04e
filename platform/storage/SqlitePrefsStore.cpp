#include "platform/storage/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log/Debug.h"
#include "platform/time/Clock.h"

namespace lk {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A frame may wait this long for another program's lock, in all its calls together; then
// writes are kept in memory and tried again next frame.
constexpr auto kFrameAllowance = std::chrono::milliseconds(40);
// Opening is not a frame: the checks may wait as long as a player would at a start.
constexpr auto kOpenAllowance = std::chrono::seconds(2);
// Held writes are tried again this often, without waiting for the lock at all: a frame that
// retries costs nothing while another program keeps the file.
constexpr auto kRetryGap = std::chrono::milliseconds(100);
// At quit the kept writes get one last, longer chance.
constexpr auto kQuitAllowance = std::chrono::seconds(3);
constexpr auto kQuitRetryGap = std::chrono::milliseconds(20);

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value)";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// How long SQLite may keep trying a locked file: until a deadline that the store moves.
struct WaitAllowance {
    SteadyClock::time_point until = SteadyClock::now() + kOpenAllowance;

    static int OnBusy(void* self, int /*tries*/) {
        const auto& allowance = *static_cast<const WaitAllowance*>(self);
        const auto now = SteadyClock::now();
        if (now >= allowance.until) return 0;
        std::this_thread::sleep_for(
            std::min<SteadyClock::duration>(std::chrono::milliseconds(1), allowance.until - now));
        return 1;
    }
};

// One prepared statement; Run() binds, steps and resets so the statement is ready again.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept {
        std::swap(stmt_, other.stmt_);
        return *this;
    }

    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // An empty view may have no data at all; SQLite would bind that as NULL.
    void BindText(int index, std::string_view text) const {
        sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(),
                          static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Reset() const {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement on every way out of a call, so that a failed step leaves no open read.
class ResetOnExit {
  public:
    explicit ResetOnExit(const Statement& s) : s_(s) {}
    ~ResetOnExit() { s_.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    const Statement& s_;
};

int Primary(int code) {
    return code & 0xff;
}

// What SQLite says only of a file that is not a database, or a damaged one.
bool IsDamage(int code) {
    return Primary(code) == SQLITE_NOTADB || Primary(code) == SQLITE_CORRUPT;
}

// Failures that pass: another program's lock, a full disk, a file that cannot be opened for a
// moment. The write is kept and tried again.
bool WillPass(int code) {
    switch (Primary(code)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

enum class OpenOutcome { Ok, Damaged, Failed };

struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string reason;
    DbHandle db;
};

OpenAttempt Fail(OpenOutcome outcome, std::string reason) {
    return {outcome, std::move(reason), nullptr};
}

// Only what SQLite calls damage is damage; every other failure keeps the file as it is.
OpenAttempt FailFromCode(int code, std::string_view what, sqlite3* db) {
    std::string reason =
        std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return Fail(IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Failed, std::move(reason));
}

// Runs a statement that returns text rows and collects the first column of each.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    Statement s(db, sql);
    if (!s) return sqlite3_errcode(db);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        out.emplace_back(text ? text : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Column {
    std::string name;
    std::string type;
    bool notNull;
    int pk;
    bool operator==(const Column&) const = default;
};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Empty reason when the prefs table has our three columns; otherwise what is wrong with it.
std::string SchemaProblem(sqlite3* db, int& code) {
    Statement s(db, "PRAGMA table_info(prefs)");
    if (!s) {
        code = sqlite3_errcode(db);
        return sqlite3_errmsg(db);
    }
    std::vector<Column> columns;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 2));
        columns.push_back({Lower(name ? name : ""), Lower(type ? type : ""),
                           sqlite3_column_int(s.get(), 3) != 0, sqlite3_column_int(s.get(), 5)});
    }
    if (rc != SQLITE_DONE) {
        code = rc;
        return sqlite3_errmsg(db);
    }
    code = SQLITE_OK;
    const std::vector<Column> expected = {
        {"key", "text", false, 1}, {"type", "text", true, 0}, {"value", "", false, 0}};
    return columns == expected ? "" : "wrong schema: table prefs has other columns";
}

// Why the path cannot hold our database even before SQLite looks at it; empty when it may.
std::string NotAFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto link = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(link)) return {};
    const auto target = std::filesystem::status(path, ec);
    if (std::filesystem::is_symlink(link) && !std::filesystem::exists(target)) {
        return "it is a symbolic link to nothing";
    }
    if (std::filesystem::is_directory(target)) return "it is a folder";
    if (!std::filesystem::is_regular_file(target)) return "it is not a regular file";
    return {};
}

OpenAttempt TryOpen(const std::filesystem::path& path, WaitAllowance& allowance) {
    if (const std::string why = NotAFile(path); !why.empty()) {
        return Fail(OpenOutcome::Failed, "cannot open: " + why);
    }
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (openRc != SQLITE_OK) {
        OpenAttempt attempt = FailFromCode(openRc, "cannot open", db.get());
        attempt.outcome = OpenOutcome::Failed;  // nothing was read: no word on the contents
        return attempt;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_handler(db.get(), &WaitAllowance::OnBusy, &allowance);

    // The first read of the file happens here: garbage bytes show up as "not a database".
    std::vector<std::string> check;
    if (const int rc = QueryTexts(db.get(), "PRAGMA quick_check", check); rc != SQLITE_OK) {
        return FailFromCode(rc, "integrity check failed", db.get());
    }
    if (check.size() != 1 || check.front() != "ok") {
        return Fail(OpenOutcome::Damaged,
                    "integrity check failed: " + (check.empty() ? "" : check.front()));
    }

    std::vector<std::string> tables;
    if (const int rc = QueryTexts(db.get(),
                                  "SELECT name FROM sqlite_master WHERE type='table' AND "
                                  "name='prefs'",
                                  tables);
        rc != SQLITE_OK) {
        return FailFromCode(rc, "cannot read the schema", db.get());
    }
    if (tables.empty()) {
        if (const int rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            OpenAttempt attempt = FailFromCode(rc, "cannot create table prefs", db.get());
            attempt.outcome = OpenOutcome::Failed;  // an intact file we may not write to
            return attempt;
        }
    } else {
        int code = SQLITE_OK;
        std::string problem = SchemaProblem(db.get(), code);
        if (code != SQLITE_OK) return FailFromCode(code, "cannot read the schema", db.get());
        if (!problem.empty()) return Fail(OpenOutcome::Damaged, std::move(problem));
    }

    if (const int rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        rc != SQLITE_OK) {
        OpenAttempt attempt = FailFromCode(rc, "cannot set synchronous=FULL", db.get());
        attempt.outcome = OpenOutcome::Failed;
        return attempt;
    }
    return {OpenOutcome::Ok, "", std::move(db)};
}

bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// First free name of base, base.1, base.2 ...
std::optional<std::filesystem::path> FreeName(const std::string& base) {
    if (!PathExists(base)) return std::filesystem::path(base);
    for (int n = 1; n < 100000; ++n) {
        std::filesystem::path candidate = base + "." + std::to_string(n);
        if (!PathExists(candidate)) return candidate;
    }
    return std::nullopt;
}

// Renames the damaged file (and the rollback journal that belongs to it) out of the way.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string& error) {
    const auto target = FreeName(path.string() + ".corrupt");
    if (!target) {
        error = "no free .corrupt name next to " + path.string();
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::rename(path, *target, ec);
    if (ec) {
        error = "cannot rename " + path.string() + " to " + target->string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::filesystem::path journal = path.string() + "-journal";
    if (PathExists(journal)) {
        std::filesystem::rename(journal, target->string() + "-journal", ec);
        if (ec) Debug::LogWarning("prefs: cannot move " + journal.string() + ": " + ec.message());
    }
    return target;
}

std::string UtcStamp() {
    const auto when = static_cast<std::time_t>(Clock::Current().NowUtcSeconds());
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

const char* StorageClass(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "a whole number";
        case SQLITE_FLOAT:
            return "a fraction";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

// The value of a row as its declared kind, or why it is not one.
PrefsValue Decode(sqlite3_stmt* row) {
    const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string type = declared ? declared : "";
    const int storage = sqlite3_column_type(row, 1);
    const auto wrong = [&](std::string_view kind) {
        return PrefsUnreadable{"holds " + std::string(StorageClass(storage)) + " where " +
                               std::string(kind) + " belongs"};
    };
    if (type == "int") {
        if (storage != SQLITE_INTEGER) return wrong("an int");
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return PrefsUnreadable{"holds " + std::to_string(value) + ", beyond a 32-bit int"};
        }
        return static_cast<std::int32_t>(value);
    }
    if (type == "float") {
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return wrong("a float");
        const double value = sqlite3_column_double(row, 1);
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
            return PrefsUnreadable{"holds a number beyond a float"};
        }
        return static_cast<float>(value);
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT) return wrong("a string");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        return std::string(text ? text : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    }
    return PrefsUnreadable{"has the unknown type '" + type + "'"};
}

// One write, as it is kept while it waits for the file.
struct Write {
    enum class Kind { Set, Remove, RemoveAll };
    Kind kind = Kind::Set;
    std::string key;
    PrefsValue value;

    bool Touches(std::string_view k) const { return kind == Kind::RemoveAll || key == k; }
};

}  // namespace

struct SqlitePrefsStore::Impl {
    std::filesystem::path path;
    std::unique_ptr<WaitAllowance> allowance;
    DbHandle db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement keysFrom;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement probe;

    bool readOnly = false;
    // Writes go to `held` until a retry has stored them all (a lock or a full disk got in the
    // way), so that they reach the file in the order they were made.
    bool holding = false;
    bool inTransaction = false;
    bool copyDue = false;
    SteadyClock::time_point lastRetry;
    std::vector<Write> held;
    // The writes of the open transaction: if it is lost, they are held again, whole.
    std::vector<Write> batch;

    bool Prepare() {
        sqlite3* d = db.get();
        select = Statement(d, "SELECT type, value FROM prefs WHERE key = ?1");
        upsert = Statement(d,
                           "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value");
        remove = Statement(d, "DELETE FROM prefs WHERE key = ?1");
        removeAll = Statement(d, "DELETE FROM prefs");
        keysFrom = Statement(d, "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key");
        begin = Statement(d, "BEGIN IMMEDIATE");
        commit = Statement(d, "COMMIT");
        rollback = Statement(d, "ROLLBACK");
        probe = Statement(d, "SELECT count(*) FROM sqlite_master");
        return select && upsert && remove && removeAll && keysFrom && begin && commit && rollback &&
               probe;
    }

    void Allow(SteadyClock::duration wait) const { allowance->until = SteadyClock::now() + wait; }

    // what names the failed step, e.g. "store 'Coins'".
    void LogFailure(std::string_view what) const {
        Debug::LogError("prefs: cannot " + std::string(what) + " in " + path.string() + ": " +
                        sqlite3_errmsg(db.get()));
    }

    int Step(const Statement& s) const {
        const ResetOnExit reset(s);
        const int rc = sqlite3_step(s.get());
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    int Run(const Write& w) const {
        switch (w.kind) {
            case Write::Kind::Remove:
                remove.BindText(1, w.key);
                return Step(remove);
            case Write::Kind::RemoveAll:
                return Step(removeAll);
            case Write::Kind::Set:
                break;
        }
        upsert.BindText(1, w.key);
        sqlite3_stmt* s = upsert.get();
        if (const auto* i = std::get_if<std::int32_t>(&w.value)) {
            sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&w.value)) {
            sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else if (const auto* text = std::get_if<std::string>(&w.value)) {
            sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
            upsert.BindText(3, *text);
        }
        return Step(upsert);
    }

    static std::string Describe(const Write& w) {
        switch (w.kind) {
            case Write::Kind::Remove:
                return "delete " + Quoted(w.key);
            case Write::Kind::RemoveAll:
                return "delete all settings";
            case Write::Kind::Set:
                break;
        }
        return "store " + Quoted(w.key);
    }

    void BecomeReadOnly() {
        if (readOnly) return;
        readOnly = true;
        Debug::LogError("prefs: " + path.string() +
                        " is read-only; what it holds is read, but settings of this run are "
                        "kept in memory and will not be saved");
    }

    // The open transaction is gone or must go: its writes are held again, first in line.
    void LoseTransaction() {
        if (!inTransaction) return;
        if (sqlite3_get_autocommit(db.get()) == 0) {
            Step(rollback);
        } else {
            // SQLite gave up the transaction itself (an I/O error, a full disk) and may have left
            // its journal for the next reader to play back: read now, so that another program's
            // read-only look finds the file clean.
            Step(probe);
        }
        inTransaction = false;
        held.insert(held.begin(), batch.begin(), batch.end());
        batch.clear();
    }

    void Hold(std::string_view why) {
        if (!holding && !readOnly) {
            Debug::LogWarning("prefs: " + path.string() + " cannot be written now (" +
                              std::string(why) +
                              "); settings are kept in memory and stored once it can");
        }
        holding = true;
    }

    // Keeps the file as it is beside it before a write goes over damage that was read. False
    // when the copy must wait (a lock) or cannot be made (then the run writes nothing more).
    bool KeepCopy() {
        const auto target = FreeName(path.string() + ".backup-" + UtcStamp());
        if (!target) {
            Debug::LogError("prefs: no free name to keep a copy of " + path.string() +
                            " before writing over damaged settings");
            BecomeReadOnly();
            return false;
        }
        Statement copy(db.get(), "VACUUM INTO ?1");
        if (!copy) {
            LogFailure("prepare a copy");
            BecomeReadOnly();
            return false;
        }
        copy.BindText(1, target->string());
        const int rc = Step(copy);
        if (rc == SQLITE_OK) {
            copyDue = false;
            Debug::LogError("prefs: damaged settings were read from " + path.string() +
                            "; it was copied to " + target->string() +
                            " before anything is written over them");
            return true;
        }
        if (WillPass(rc)) return false;
        LogFailure("keep a copy before writing over damaged settings");
        BecomeReadOnly();
        return false;
    }

    // A write that did not go through: held when it will pass, else logged and refused.
    bool Failed(const Write& w, int rc) {
        if (Primary(rc) == SQLITE_READONLY) {
            LoseTransaction();
            BecomeReadOnly();
            held.push_back(w);
            return true;
        }
        if (WillPass(rc)) {
            const std::string why = sqlite3_errmsg(db.get());
            LoseTransaction();
            held.push_back(w);
            Hold(why);
            return true;
        }
        LogFailure(Describe(w));
        return false;
    }

    bool Apply(Write w) {
        if (readOnly || holding) {
            held.push_back(std::move(w));
            return true;
        }
        if (copyDue) {
            // No copy can be made inside a transaction: the batch is held whole and stored after
            // the copy, by a later frame or at the close.
            if (inTransaction || !KeepCopy()) {
                LoseTransaction();
                held.push_back(std::move(w));
                Hold("a copy of the damaged settings must be kept first");
                return true;
            }
        }
        const int rc = Run(w);
        if (rc != SQLITE_OK) return Failed(w, rc);
        if (inTransaction) batch.push_back(std::move(w));
        return true;
    }

    // Stores every held write in one transaction; all or nothing.
    void StoreHeld() {
        if (readOnly || inTransaction || held.empty()) return;
        if (copyDue && !KeepCopy()) return;
        if (Step(begin) != SQLITE_OK) return;
        for (const Write& w : held) {
            const int rc = Run(w);
            if (rc == SQLITE_OK) continue;
            if (Primary(rc) == SQLITE_READONLY || WillPass(rc)) {
                // Everything stays held; SQLite may have given the transaction up already.
                Step(sqlite3_get_autocommit(db.get()) == 0 ? rollback : probe);
                if (Primary(rc) == SQLITE_READONLY) BecomeReadOnly();
                return;
            }
            // This one can never go through (another program broke the table): said and let go
            // rather than holding everything behind it for good.
            LogFailure(Describe(w));
        }
        if (Step(commit) != SQLITE_OK) {
            Step(sqlite3_get_autocommit(db.get()) == 0 ? rollback : probe);
            return;
        }
        Debug::Log("prefs: stored " + std::to_string(held.size()) +
                   " settings that had been kept in memory");
        held.clear();
        holding = false;
    }

    PrefsValue ReadFile(std::string_view key) const {
        const ResetOnExit reset(select);
        select.BindText(1, key);
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) return {};
        if (rc != SQLITE_ROW) {
            return PrefsUnreadable{"could not be read from " + path.string() + ": " +
                                   sqlite3_errmsg(db.get())};
        }
        return Decode(select.get());
    }
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& dataDir,
                                                         std::string& error) {
    const std::filesystem::path path = dataDir / kFileName;
    auto allowance = std::make_unique<WaitAllowance>();
    OpenAttempt attempt = TryOpen(path, *allowance);
    if (attempt.outcome == OpenOutcome::Damaged) {
        attempt.db.reset();
        const auto movedTo = MoveAside(path, error);
        if (!movedTo) {
            error = "settings database " + path.string() + " is damaged (" + attempt.reason +
                    ") and could not be moved aside: " + error;
            return nullptr;
        }
        Debug::LogError("prefs: settings database " + path.string() + " is damaged (" +
                        attempt.reason + "); moved it to " + movedTo->string() +
                        " and started a fresh one");
        attempt = TryOpen(path, *allowance);
    }
    if (attempt.outcome != OpenOutcome::Ok) {
        error = "cannot open settings database " + path.string() + ": " + attempt.reason +
                "; it is left as it is";
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->allowance = std::move(allowance);
    impl->db = std::move(attempt.db);
    if (!impl->Prepare()) {
        error =
            "cannot prepare statements on " + path.string() + ": " + sqlite3_errmsg(impl->db.get());
        return nullptr;
    }
    if (sqlite3_db_readonly(impl->db.get(), "main") == 1) impl->BecomeReadOnly();
    impl->Allow(kFrameAllowance);
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(std::move(impl)));
}

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (!impl_) return;
    // An unfinished batch still holds writes: keep them rather than roll them back.
    if (impl_->inTransaction) CommitBatch();
    if (impl_->readOnly) return;
    const auto deadline = SteadyClock::now() + kQuitAllowance;
    while (!impl_->held.empty() && !impl_->readOnly && SteadyClock::now() < deadline) {
        impl_->Allow(
            std::min<SteadyClock::duration>(kFrameAllowance, deadline - SteadyClock::now()));
        impl_->StoreHeld();
        if (!impl_->held.empty()) std::this_thread::sleep_for(kQuitRetryGap);
    }
    if (!impl_->held.empty() && !impl_->readOnly) {
        Debug::LogError("prefs: " + std::to_string(impl_->held.size()) +
                        " settings could not be stored in " + impl_->path.string() + ": " +
                        sqlite3_errmsg(impl_->db.get()));
    }
}

const std::filesystem::path& SqlitePrefsStore::Path() const {
    return impl_->path;
}

bool SqlitePrefsStore::ReadOnly() const {
    return impl_->readOnly;
}

PrefsValue SqlitePrefsStore::Read(std::string_view key) const {
    // The newest held write of the key answers before the file.
    for (auto it = impl_->held.rbegin(); it != impl_->held.rend(); ++it) {
        if (it->Touches(key)) {
            return it->kind == Write::Kind::Set ? it->value : PrefsValue{};
        }
    }
    return impl_->ReadFile(key);
}

bool SqlitePrefsStore::SetInt(std::string_view key, std::int32_t value) {
    return impl_->Apply({Write::Kind::Set, std::string(key), value});
}

bool SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    return impl_->Apply({Write::Kind::Set, std::string(key), value});
}

bool SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Apply({Write::Kind::Set, std::string(key), std::string(value)});
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
    return impl_->Apply({Write::Kind::Remove, std::string(key), {}});
}

bool SqlitePrefsStore::DeleteAll() {
    return impl_->Apply({Write::Kind::RemoveAll, {}, {}});
}

std::vector<std::string> SqlitePrefsStore::KeysWithPrefix(std::string_view prefix) const {
    std::set<std::string, std::less<>> keys;
    {
        const Statement& s = impl_->keysFrom;
        const ResetOnExit reset(s);
        s.BindText(1, prefix);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
            std::string key(text ? text : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
            if (!key.starts_with(prefix)) break;  // past the prefix's range in key order
            keys.insert(std::move(key));
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) impl_->LogFailure("list the keys");
    }
    for (const Write& w : impl_->held) {
        switch (w.kind) {
            case Write::Kind::Set:
                if (w.key.starts_with(prefix)) keys.insert(w.key);
                break;
            case Write::Kind::Remove:
                keys.erase(w.key);
                break;
            case Write::Kind::RemoveAll:
                keys.clear();
                break;
        }
    }
    return {keys.begin(), keys.end()};
}

void SqlitePrefsStore::NoteDamage(std::string_view what) {
    if (impl_->readOnly || impl_->copyDue) return;
    impl_->copyDue = true;
    Debug::Log("prefs: " + std::string(what) + "; " + impl_->path.string() +
               " is copied aside before the next write");
}

void SqlitePrefsStore::NextFrame() {
    const auto now = SteadyClock::now();
    if (impl_->holding && now - impl_->lastRetry >= kRetryGap) {
        impl_->lastRetry = now;
        impl_->Allow(SteadyClock::duration::zero());
        impl_->StoreHeld();
    }
    impl_->Allow(kFrameAllowance);
}

std::size_t SqlitePrefsStore::HeldWrites() const {
    return impl_->held.size();
}

bool SqlitePrefsStore::BeginBatch() {
    if (impl_->readOnly || impl_->holding) return true;  // the batch's writes queue up
    if (impl_->copyDue && !impl_->KeepCopy()) {
        impl_->Hold("a copy of the damaged settings must be kept first");
        return true;
    }
    const int rc = impl_->Step(impl_->begin);
    if (rc == SQLITE_OK) {
        impl_->inTransaction = true;
        impl_->batch.clear();
        return true;
    }
    if (Primary(rc) == SQLITE_READONLY) {
        impl_->BecomeReadOnly();
        return true;
    }
    if (WillPass(rc)) {
        impl_->Hold(sqlite3_errmsg(impl_->db.get()));
        return true;
    }
    impl_->LogFailure("begin a batch");
    return false;
}

bool SqlitePrefsStore::CommitBatch() {
    if (!impl_->inTransaction) return true;  // its writes are held, or there were none
    const int rc = impl_->Step(impl_->commit);
    if (rc == SQLITE_OK) {
        impl_->inTransaction = false;
        impl_->batch.clear();
        return true;
    }
    // Readers kept the file, or the disk is full: the batch is kept whole for a later frame.
    const std::string why = sqlite3_errmsg(impl_->db.get());
    impl_->LoseTransaction();
    if (Primary(rc) == SQLITE_READONLY) {
        impl_->BecomeReadOnly();
    } else {
        impl_->Hold(why);
    }
    return true;
}

}  // namespace lk
