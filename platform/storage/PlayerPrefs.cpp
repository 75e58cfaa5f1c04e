/*
 * Gives the program one shared settings store behind static functions. Current holds the bound
 * store, and reads and writes go through Store to whichever is bound at that moment. It begins as
 * a memory store; Open replaces that with the database store, and Close puts an empty memory store
 * back.
 */
#include "platform/storage/PlayerPrefs.h"

#include <cstdlib>
#include <utility>

#include "platform/log/Debug.h"
#include "platform/storage/MemoryPrefsStore.h"
#include "platform/storage/SqlitePrefsStore.h"

namespace lk {

// Made on first use, so settings can be read and written before Open is called.
std::shared_ptr<PrefsStore>& PlayerPrefs::Current() {
    static std::shared_ptr<PrefsStore> store = std::make_shared<MemoryPrefsStore>();
    return store;
}

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    std::string error;
    std::shared_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(dataDir, error);
    if (!store) {
        // Failure is not fatal: the run goes on with an empty memory store, and false tells the
        // caller so.
        Debug::LogError("prefs: " + error + "; settings of this run will not be saved");
        UseMemoryStore();
        return false;
    }
    Debug::Log("prefs: settings in " + store->Path().string());
    Use(std::move(store));
    // Registered after the log and the bound store exist, so it runs before either goes: what
    // a locked database made the store hold is stored at a normal exit too.
    static const bool closeAtExit = std::atexit(&PlayerPrefs::Close) == 0;
    (void)closeAtExit;
    return true;
}

// Gives up this class's share of the old store, which is destroyed once nobody else holds it.
// Later calls still work, on memory.
void PlayerPrefs::Close() {
    UseMemoryStore();
}

void PlayerPrefs::NextFrame() {
    Current()->NextFrame();
}

void PlayerPrefs::UseMemoryStore() {
    Use(std::make_shared<MemoryPrefsStore>());
}

void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) {
    // Null is ignored, which keeps Current non-null for Store to dereference.
    if (store) Current() = std::move(store);
}

PrefsStore& PlayerPrefs::Store() {
    return *Current();
}

std::int32_t PlayerPrefs::GetInt(std::string_view key) {
    return Store().GetInt(key);
}
float PlayerPrefs::GetFloat(std::string_view key) {
    return Store().GetFloat(key);
}
std::string PlayerPrefs::GetString(std::string_view key) {
    return Store().GetString(key);
}
bool PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    return Store().SetInt(key, value);
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Store().SetFloat(key, value);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return Store().DeleteKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return Store().DeleteAll();
}

// The batch is made on the store bound right now. Members are initialised in declaration order, so
// store_ must stay declared before batch_.
PlayerPrefs::Batch::Batch() : store_(Current()), batch_(*store_) {}

}  // namespace lk
