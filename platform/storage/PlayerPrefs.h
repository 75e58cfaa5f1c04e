#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/PrefsStore.h"

namespace lk {

// The stored settings as the game sees them: static calls on one bound store.
// Until Open or UseMemoryStore is called the store is an empty memory store.
class PlayerPrefs {
  public:
    class Batch;

    // Binds the SQLite store of dataDir. When it cannot be opened the error is logged once, the
    // file is left as it is, an empty memory store takes over (the game runs, nothing is saved)
    // and false is returned. At program exit the bound store is closed, which stores what it
    // still holds.
    static bool Open(const std::filesystem::path& dataDir);
    // Stores what the bound store holds (waiting a little for a lock) and binds a memory store.
    static void Close();
    // Binds a fresh, empty memory store.
    static void UseMemoryStore();
    static void Use(std::shared_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static std::int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Once a frame (the engine calls it): held writes are tried again.
    static void NextFrame();

  private:
    static std::shared_ptr<PrefsStore>& Current();
};

// A batch on the store bound when it starts; the store stays alive until the scope ends even
// if another one is bound meanwhile.
class PlayerPrefs::Batch {
  public:
    Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    bool Commit() { return batch_.Commit(); }

  private:
    std::shared_ptr<PrefsStore> store_;
    PrefsStore::Batch batch_;
};

}  // namespace lk
