#include "platform/storage/MemoryPrefsStore.h"

namespace lk {

template <typename T>
T MemoryPrefsStore::Get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return T{};
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T{};
}

std::int32_t MemoryPrefsStore::GetInt(std::string_view key) const {
    return Get<std::int32_t>(key);
}
float MemoryPrefsStore::GetFloat(std::string_view key) const {
    return Get<float>(key);
}
std::string MemoryPrefsStore::GetString(std::string_view key) const {
    return Get<std::string>(key);
}

bool MemoryPrefsStore::SetInt(std::string_view key, std::int32_t value) {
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

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

bool MemoryPrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPrefsStore::DeleteAll() {
    values_.clear();
    return true;
}

std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

}  // namespace lk
