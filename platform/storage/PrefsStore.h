#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lk {

// A stored row whose value cannot be read as its kind (a count stored as 'abc', NULL or a blob,
// an int beyond 32 bits), or that could not be read at all right now (a locked database).
struct PrefsUnreadable {
    std::string why;
    bool operator==(const PrefsUnreadable&) const = default;
};

// What one key holds, as the store found it: nothing, a value of one of the three kinds, or an
// unreadable row.
using PrefsValue = std::variant<std::monostate, std::int32_t, float, std::string, PrefsUnreadable>;

// Persistent key -> value settings with three kinds of value: 32-bit int, 32-bit float, string.
// Reading a missing key, or a key that holds another kind, gives 0, 0.0f or ""; an unreadable row
// reads the same and is logged. Writers return false (after logging) when the value could not
// be stored; a write the store had to keep in memory for now (the database locked by another
// program, or read-only) counts as stored.
class PrefsStore {
  public:
    class Batch;

    virtual ~PrefsStore() = default;

    virtual PrefsValue Read(std::string_view key) const = 0;
    std::int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    bool HasKey(std::string_view key) const;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // The stored keys that start with `prefix`, in byte order: the rows of a list, found
    // without trusting its stored count.
    virtual std::vector<std::string> KeysWithPrefix(std::string_view prefix) const = 0;
    // Every stored key in byte order; for tests and tools, not for game logic.
    std::vector<std::string> Keys() const { return KeysWithPrefix({}); }

    // A reader found damage (`what` says where). Before the next write can replace anything, a
    // store with a file keeps a copy of the file as it is.
    virtual void NoteDamage(std::string_view /*what*/) {}
    // Once a frame: a store that is holding writes back (the database was locked) tries them
    // again, and the frame's allowance for waiting on a lock starts afresh.
    virtual void NextFrame() {}
    // Writes kept in memory that are not in the file yet.
    virtual std::size_t HeldWrites() const { return 0; }

  protected:
    // A store that can group writes overrides these; nesting is handled by Batch.
    virtual bool BeginBatch() { return true; }
    virtual bool CommitBatch() { return true; }

  private:
    int batchDepth_ = 0;
};

// Groups the writes made while it lives into one commit: a list of fifty keys costs one
// durable write instead of fifty. Nested scopes join the outermost one, which commits.
class PrefsStore::Batch {
  public:
    explicit Batch(PrefsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Ends the scope early; true when the writes are durable or kept to be stored (always true
    // for an inner scope, whose writes are committed by the outermost one). Later calls return
    // the first result.
    bool Commit();

  private:
    PrefsStore& store_;
    bool began_ = false;
    bool done_ = false;
    bool result_ = true;
};

}  // namespace lk
