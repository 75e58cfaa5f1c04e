#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/PrefsStore.h"

namespace lk {

// Settings kept in the SQLite database prefs.sqlite3 of the data folder, one row per key:
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)
// Every write outside a Batch is committed with synchronous=FULL before it returns, unless the
// database is locked by another program: no call waits more than a frame's share (about 40 ms)
// for a lock. A write that cannot get it is kept in memory, in order, readable at once, and
// stored by a later NextFrame or when the store closes (which waits a few seconds for the lock).
// A batch that the lock or a full disk cuts short is kept whole and stored whole later.
//
// Opening follows the save file's rules: only a file SQLite calls no database (or that fails its
// integrity check, or holds another table) is damage, renamed to prefs.sqlite3.corrupt (or
// .corrupt.1, .corrupt.2 ...) and replaced by a fresh database; nothing is ever deleted. A file
// that cannot be opened (a folder, a link to nothing, no permission) is left alone and Open
// fails. A database we may read but not write is read, and its writes are kept for the run only,
// said once in the log. After damage was read (NoteDamage), the file is copied to
// prefs.sqlite3.backup-<UTC time> before the next write reaches it.
class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens, or creates, dataDir/prefs.sqlite3. Returns null with a message in error when no
    // database can be opened (the folder missing, the file not openable); nothing is logged then.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& dataDir,
                                                  std::string& error);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const;
    // Writes are kept for the run only: the file is read-only to us.
    bool ReadOnly() const;

    PrefsValue Read(std::string_view key) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

    void NoteDamage(std::string_view what) override;
    void NextFrame() override;
    std::size_t HeldWrites() const override;

  protected:
    bool BeginBatch() override;
    bool CommitBatch() override;

  private:
    struct Impl;
    explicit SqlitePrefsStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
