#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/PrefsStore.h"

namespace lk {

// Settings kept in the SQLite database prefs.sqlite3 of the data folder, one row per key:
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value)
// Every write outside a Batch is committed with synchronous=FULL before it returns.
class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens, or creates, dataDir/prefs.sqlite3. A file that is not a usable settings database
    // is renamed to prefs.sqlite3.corrupt (or .corrupt.1, .corrupt.2 ...) with an error in the
    // log, and a fresh database takes its place; nothing is ever deleted. Returns null with a
    // message in error when no database can be opened at all (folder missing or locked file).
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& dataDir,
                                                  std::string& error);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const;

    std::int32_t GetInt(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() const override;

  protected:
    bool BeginBatch() override;
    bool CommitBatch() override;

  private:
    struct Impl;
    explicit SqlitePrefsStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
