#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

// Persistent key -> value settings with three kinds of value: 32-bit int, 32-bit float, string.
// Reading a missing key, or a key that holds another kind, gives 0, 0.0f or "".
// Writers return false (after logging) when the value could not be stored.
class PrefsStore {
  public:
    class Batch;

    virtual ~PrefsStore() = default;

    virtual std::int32_t GetInt(std::string_view key) const = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;

    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every stored key in byte order; for tests and tools, not for game logic.
    virtual std::vector<std::string> Keys() const = 0;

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

    // Ends the scope early; true when the writes are durable (always true for an inner scope,
    // whose writes are committed by the outermost one). Later calls return the first result.
    bool Commit();

  private:
    PrefsStore& store_;
    bool began_ = false;
    bool done_ = false;
    bool result_ = true;
};

}  // namespace lk
