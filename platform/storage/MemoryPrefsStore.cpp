/*
 * Keeps settings in a sorted map, one typed value per key. Setting and deleting have no failure to
 * report, so they return true.
 */
#include "platform/storage/MemoryPrefsStore.h"

namespace lk {

PrefsValue MemoryPrefsStore::Read(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    // Whichever type is stored is wrapped as a PrefsValue; a missing key gave a default one above.
    return std::visit([](const auto& value) { return PrefsValue(value); }, it->second);
}

bool MemoryPrefsStore::SetInt(std::string_view key, std::int32_t value) {
    // Replaces an earlier value even if it had another type.
    values_.insert_or_assign(std::string(key), value);
    return true;
}
bool MemoryPrefsStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}
bool MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Deleting a missing key counts as success.
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    values_.clear();
    return true;
}

std::vector<std::string> MemoryPrefsStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Sorting keeps keys with a common prefix adjacent: for "a." among "a.x", "a.y" and "b", the
    // walk starts at "a.x" and ends at "b". An empty prefix lists every key.
    for (auto it = values_.lower_bound(prefix);
         it != values_.end() && std::string_view(it->first).starts_with(prefix); ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

}  // namespace lk
