#include "platform/storage/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <array>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log/Debug.h"

namespace lk {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value)";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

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

    void BindText(int index, std::string_view text) const {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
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

enum class OpenOutcome { Ok, Damaged, Failed };

struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string reason;
    DbHandle db;
};

// Errors that say nothing about the file's contents: the file is kept and we give up instead.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

OpenAttempt Fail(OpenOutcome outcome, std::string reason) {
    return {outcome, std::move(reason), nullptr};
}

OpenAttempt FailFromCode(int code, std::string_view what, sqlite3* db) {
    std::string reason =
        std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return Fail(IsTransient(code) ? OpenOutcome::Failed : OpenOutcome::Damaged, std::move(reason));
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

OpenAttempt TryOpen(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (openRc != SQLITE_OK) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        OpenAttempt attempt = FailFromCode(openRc, "cannot open", db.get());
        if (!exists) attempt.outcome = OpenOutcome::Failed;
        return attempt;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 2000);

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
        return FailFromCode(rc, "cannot set synchronous=FULL", db.get());
    }
    return {OpenOutcome::Ok, "", std::move(db)};
}

bool PathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// First free name of prefs.sqlite3.corrupt, .corrupt.1, .corrupt.2 ...
std::optional<std::filesystem::path> FreeCorruptName(const std::filesystem::path& path) {
    const std::string base = path.string() + ".corrupt";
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
    const auto target = FreeCorruptName(path);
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

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

}  // namespace

struct SqlitePrefsStore::Impl {
    std::filesystem::path path;
    DbHandle db;
    Statement select;
    Statement upsert;
    Statement exists;
    Statement remove;
    Statement removeAll;
    Statement keys;
    Statement begin;
    Statement commit;
    Statement rollback;

    bool Prepare() {
        sqlite3* d = db.get();
        select = Statement(d, "SELECT type, value FROM prefs WHERE key = ?1");
        upsert = Statement(d,
                           "INSERT INTO prefs(key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value");
        exists = Statement(d, "SELECT 1 FROM prefs WHERE key = ?1");
        remove = Statement(d, "DELETE FROM prefs WHERE key = ?1");
        removeAll = Statement(d, "DELETE FROM prefs");
        keys = Statement(d, "SELECT key FROM prefs ORDER BY key");
        begin = Statement(d, "BEGIN IMMEDIATE");
        commit = Statement(d, "COMMIT");
        rollback = Statement(d, "ROLLBACK");
        return select && upsert && exists && remove && removeAll && keys && begin && commit &&
               rollback;
    }

    // what names the failed step, e.g. "store 'Coins'".
    void LogFailure(std::string_view what) const {
        Debug::LogError("prefs: cannot " + std::string(what) + " in " + path.string() + ": " +
                        sqlite3_errmsg(db.get()));
    }

    // Steps the statement to completion; false (with an error in the log) on failure.
    bool Execute(const Statement& s, std::string_view what) const {
        const ResetOnExit reset(s);
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        LogFailure(what);
        return false;
    }

    // Calls read(stmt) on the row of key when it exists with the wanted type.
    template <typename T, typename Read>
    T ReadTyped(std::string_view key, std::string_view type, Read read) const {
        const ResetOnExit reset(select);
        select.BindText(1, key);
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_DONE) return T{};
        if (rc != SQLITE_ROW) {
            LogFailure("read " + Quoted(key));
            return T{};
        }
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        if (!stored || type != stored) return T{};
        return read(select.get());
    }

    template <typename Bind>
    bool Write(std::string_view key, const char* type, Bind bindValue) {
        upsert.BindText(1, key);
        sqlite3_bind_text(upsert.get(), 2, type, -1, SQLITE_STATIC);
        bindValue(upsert.get());
        return Execute(upsert, "store " + Quoted(key));
    }
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& dataDir,
                                                         std::string& error) {
    const std::filesystem::path path = dataDir / kFileName;
    OpenAttempt attempt = TryOpen(path);
    if (attempt.outcome == OpenOutcome::Damaged) {
        attempt.db.reset();
        const auto movedTo = MoveAside(path, error);
        if (!movedTo) {
            error = "settings database " + path.string() + " is damaged (" + attempt.reason +
                    ") and could not be moved aside: " + error;
            Debug::LogError("prefs: " + error);
            return nullptr;
        }
        Debug::LogError("prefs: settings database " + path.string() + " is damaged (" +
                        attempt.reason + "); moved it to " + movedTo->string() +
                        " and started a fresh one");
        attempt = TryOpen(path);
    }
    if (attempt.outcome != OpenOutcome::Ok) {
        error = "cannot open settings database " + path.string() + ": " + attempt.reason;
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->db = std::move(attempt.db);
    if (!impl->Prepare()) {
        error =
            "cannot prepare statements on " + path.string() + ": " + sqlite3_errmsg(impl->db.get());
        return nullptr;
    }
    if (sqlite3_db_readonly(impl->db.get(), "main") == 1) {
        Debug::LogWarning("prefs: " + path.string() + " is read-only; settings will not be saved");
    }
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(std::move(impl)));
}

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // An unfinished batch still holds writes: keep them rather than roll them back.
    if (impl_ && sqlite3_get_autocommit(impl_->db.get()) == 0) CommitBatch();
}

const std::filesystem::path& SqlitePrefsStore::Path() const {
    return impl_->path;
}

std::int32_t SqlitePrefsStore::GetInt(std::string_view key) const {
    return impl_->ReadTyped<std::int32_t>(key, "int",
                                          [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

float SqlitePrefsStore::GetFloat(std::string_view key) const {
    return impl_->ReadTyped<float>(key, "float", [](sqlite3_stmt* s) {
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

std::string SqlitePrefsStore::GetString(std::string_view key) const {
    return impl_->ReadTyped<std::string>(key, "string", [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)))
                    : std::string();
    });
}

bool SqlitePrefsStore::SetInt(std::string_view key, std::int32_t value) {
    return impl_->Write(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool SqlitePrefsStore::SetFloat(std::string_view key, float value) {
    return impl_->Write(key, "float", [value](sqlite3_stmt* s) {
        sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

bool SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Write(key, "string", [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    const ResetOnExit reset(impl_->exists);
    impl_->exists.BindText(1, key);
    const int rc = sqlite3_step(impl_->exists.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->LogFailure("look up " + Quoted(key));
    return rc == SQLITE_ROW;
}

bool SqlitePrefsStore::DeleteKey(std::string_view key) {
    impl_->remove.BindText(1, key);
    return impl_->Execute(impl_->remove, "delete " + Quoted(key));
}

bool SqlitePrefsStore::DeleteAll() {
    return impl_->Execute(impl_->removeAll, "delete all settings");
}

std::vector<std::string> SqlitePrefsStore::Keys() const {
    const ResetOnExit reset(impl_->keys);
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(impl_->keys.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->keys.get(), 0));
        keys.emplace_back(text ? text : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(impl_->keys.get(), 0)));
    }
    if (rc != SQLITE_DONE) impl_->LogFailure("list the keys");
    return keys;
}

bool SqlitePrefsStore::BeginBatch() {
    return impl_->Execute(impl_->begin, "begin a batch");
}

bool SqlitePrefsStore::CommitBatch() {
    if (impl_->Execute(impl_->commit, "commit a batch")) return true;
    // A failed commit may leave the transaction open; close it so later writes stand alone.
    if (sqlite3_get_autocommit(impl_->db.get()) == 0) {
        impl_->Execute(impl_->rollback, "roll back a batch");
    }
    return false;
}

}  // namespace lk
