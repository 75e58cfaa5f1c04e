#include "data/GameDataManager.h"

#include <charconv>

#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"

namespace lk {

namespace {

constexpr std::string_view kBool = "Bool";
constexpr std::string_view kIntArray = "IntArray";
constexpr std::string_view kFloatArray = "FloatArray";
constexpr std::string_view kStringArray = "StringArray";
constexpr std::string_view kListIntint = "ListIntint";
constexpr std::string_view kDicKeyInt = "DicKeyInt";
constexpr std::string_view kDicVlueInt = "DicVlueInt";
constexpr std::string_view kDicArray = "DicArray";
constexpr std::string_view kDicStrStr = "DicStrStr";
constexpr std::string_view kDicKeyArray = "DicKeyArray";

std::string Join(std::string_view base, std::string_view suffix) {
    std::string key;
    key.reserve(base.size() + suffix.size() + 4);
    key.append(base).append(suffix);
    return key;
}

std::string Join(std::string_view base, std::string_view suffix, std::size_t index) {
    return Join(base, suffix) + std::to_string(index);
}

// One element kind of the store, so that lists and dictionaries share their loops.
template <typename T>
struct Kind;

template <>
struct Kind<std::int32_t> {
    static constexpr std::string_view kListSuffix = kIntArray;
    static bool Put(const std::string& key, std::int32_t v) { return PlayerPrefs::SetInt(key, v); }
    static std::int32_t Take(const std::string& key) { return PlayerPrefs::GetInt(key); }
};

template <>
struct Kind<float> {
    static constexpr std::string_view kListSuffix = kFloatArray;
    static bool Put(const std::string& key, float v) { return PlayerPrefs::SetFloat(key, v); }
    static float Take(const std::string& key) { return PlayerPrefs::GetFloat(key); }
};

template <>
struct Kind<std::string> {
    static constexpr std::string_view kListSuffix = kStringArray;
    static bool Put(const std::string& key, const std::string& v) {
        return PlayerPrefs::SetString(key, v);
    }
    static std::string Take(const std::string& key) { return PlayerPrefs::GetString(key); }
};

// A negative stored count (hand-edited or damaged data) reads as no entries.
std::size_t Count(const std::string& key) {
    const std::int32_t n = PlayerPrefs::GetInt(key);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

template <typename T>
bool WriteList(std::string_view base, std::span<const T> values) {
    PlayerPrefs::Batch batch;
    const std::string_view suffix = Kind<T>::kListSuffix;
    bool ok = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        ok &= Kind<T>::Put(Join(base, suffix, i), values[i]);
    }
    ok &= PlayerPrefs::SetInt(Join(base, suffix), static_cast<std::int32_t>(values.size()));
    return batch.Commit() && ok;
}

template <typename T>
std::vector<T> ReadList(std::string_view base) {
    const std::string_view suffix = Kind<T>::kListSuffix;
    const std::size_t n = Count(Join(base, suffix));
    std::vector<T> values;
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        values.push_back(Kind<T>::Take(Join(base, suffix, i)));
    return values;
}

template <typename K, typename V>
bool WriteSimpleDictionary(std::string_view base, const std::map<K, V>& value,
                           std::string_view countSuffix) {
    PlayerPrefs::Batch batch;
    bool ok = true;
    std::size_t c = 0;
    for (const auto& [k, v] : value) {
        ok &= Kind<K>::Put(Join(base, kDicKeyInt, c), k);
        ok &= Kind<V>::Put(Join(base, kDicVlueInt, c), v);
        ++c;
    }
    ok &= PlayerPrefs::SetInt(Join(base, countSuffix), static_cast<std::int32_t>(c));
    return batch.Commit() && ok;
}

template <typename K, typename V>
std::map<K, V> ReadSimpleDictionary(std::string_view base, std::string_view countSuffix) {
    std::map<K, V> result;
    const std::size_t n = Count(Join(base, countSuffix));
    for (std::size_t c = 0; c < n; ++c) {
        result.insert_or_assign(Kind<K>::Take(Join(base, kDicKeyInt, c)),
                                Kind<V>::Take(Join(base, kDicVlueInt, c)));
    }
    return result;
}

// The value list of entry c lives under the base key followed directly by c.
template <typename K, typename E>
bool WriteListDictionary(std::string_view base, const std::map<K, std::vector<E>>& value) {
    PlayerPrefs::Batch batch;
    bool ok = true;
    std::size_t c = 0;
    for (const auto& [k, list] : value) {
        ok &= Kind<K>::Put(Join(base, kDicKeyArray, c), k);
        ok &= WriteList<E>(Join(base, "", c), list);
        ++c;
    }
    ok &= PlayerPrefs::SetInt(Join(base, kDicArray), static_cast<std::int32_t>(c));
    return batch.Commit() && ok;
}

template <typename K, typename E>
std::map<K, std::vector<E>> ReadListDictionary(std::string_view base) {
    std::map<K, std::vector<E>> result;
    const std::size_t n = Count(Join(base, kDicArray));
    for (std::size_t c = 0; c < n; ++c) {
        result.insert_or_assign(Kind<K>::Take(Join(base, kDicKeyArray, c)),
                                ReadList<E>(Join(base, "", c)));
    }
    return result;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerWord[i]) return false;
    }
    return true;
}

}  // namespace

bool GameDataManager::SetBool(std::string_view key, bool value) {
    return PlayerPrefs::SetString(Join(key, kBool), value ? "True" : "False");
}

bool GameDataManager::GetBool(std::string_view key) {
    return EqualsIgnoringCase(Trim(PlayerPrefs::GetString(Join(key, kBool))), "true");
}

bool GameDataManager::SetLong(std::string_view key, std::int64_t value) {
    return PlayerPrefs::SetString(Join(key, kBool), std::to_string(value));
}

std::int64_t GameDataManager::GetLong(std::string_view key) {
    const std::string stored = PlayerPrefs::GetString(Join(key, kBool));
    if (stored.empty()) return 0;
    std::int64_t value = 0;
    const char* end = stored.data() + stored.size();
    const auto [stop, error] = std::from_chars(stored.data(), end, value);
    if (error != std::errc() || stop != end) {
        Debug::LogWarning("GameDataManager: '" + Join(key, kBool) + "' holds \"" + stored +
                          "\", not a 64-bit decimal integer; reading 0");
        return 0;
    }
    return value;
}

bool GameDataManager::SetString(std::string_view key, std::string_view value) {
    return PlayerPrefs::SetString(key, value);
}
std::string GameDataManager::GetString(std::string_view key) {
    return PlayerPrefs::GetString(key);
}
bool GameDataManager::SetFloat(std::string_view key, float value) {
    return PlayerPrefs::SetFloat(key, value);
}
float GameDataManager::GetFloat(std::string_view key) {
    return PlayerPrefs::GetFloat(key);
}
bool GameDataManager::SetInt(std::string_view key, std::int32_t value) {
    return PlayerPrefs::SetInt(key, value);
}
std::int32_t GameDataManager::GetInt(std::string_view key) {
    return PlayerPrefs::GetInt(key);
}

bool GameDataManager::SetListInt(std::string_view key, std::span<const std::int32_t> value) {
    return WriteList<std::int32_t>(key, value);
}
std::vector<std::int32_t> GameDataManager::GetListInt(std::string_view key) {
    return ReadList<std::int32_t>(key);
}

bool GameDataManager::SetListListInt(std::string_view key,
                                     std::span<const std::vector<std::int32_t>> value) {
    PlayerPrefs::Batch batch;
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ok &= WriteList<std::int32_t>(Join(key, kListIntint, i), value[i]);
    }
    ok &= PlayerPrefs::SetInt(Join(key, kListIntint), static_cast<std::int32_t>(value.size()));
    return batch.Commit() && ok;
}

std::vector<std::vector<std::int32_t>> GameDataManager::GetListListInt(std::string_view key) {
    const std::size_t n = Count(Join(key, kListIntint));
    std::vector<std::vector<std::int32_t>> lists;
    lists.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        lists.push_back(ReadList<std::int32_t>(Join(key, kListIntint, i)));
    }
    return lists;
}

bool GameDataManager::SetListFloat(std::string_view key, std::span<const float> value) {
    return WriteList<float>(key, value);
}
std::vector<float> GameDataManager::GetListFloat(std::string_view key) {
    return ReadList<float>(key);
}

bool GameDataManager::SetListString(std::string_view key, std::span<const std::string> value) {
    return WriteList<std::string>(key, value);
}
std::vector<std::string> GameDataManager::GetListString(std::string_view key) {
    return ReadList<std::string>(key);
}

bool GameDataManager::SetDiction(std::string_view key,
                                 const std::map<std::int32_t, std::int32_t>& value) {
    return WriteSimpleDictionary(key, value, kDicArray);
}
bool GameDataManager::SetDiction(std::string_view key,
                                 const std::map<std::string, std::string>& value) {
    return WriteSimpleDictionary(key, value, kDicStrStr);
}
bool GameDataManager::SetDiction(std::string_view key,
                                 const std::map<std::int32_t, std::vector<std::int32_t>>& value) {
    return WriteListDictionary(key, value);
}
bool GameDataManager::SetDiction(std::string_view key,
                                 const std::map<std::string, std::vector<std::int32_t>>& value) {
    return WriteListDictionary(key, value);
}
bool GameDataManager::SetDiction(std::string_view key,
                                 const std::map<std::int32_t, std::vector<std::string>>& value) {
    return WriteListDictionary(key, value);
}
bool GameDataManager::SetDiction(std::string_view key,
                                 const std::map<std::string, std::vector<std::string>>& value) {
    return WriteListDictionary(key, value);
}

std::map<std::int32_t, std::int32_t> GameDataManager::GetDicIntInt(std::string_view key) {
    return ReadSimpleDictionary<std::int32_t, std::int32_t>(key, kDicArray);
}
std::map<std::string, std::string> GameDataManager::GetDicStrStr(std::string_view key) {
    return ReadSimpleDictionary<std::string, std::string>(key, kDicStrStr);
}
std::map<std::int32_t, std::vector<std::int32_t>> GameDataManager::GetDictionIntInt(
    std::string_view key) {
    return ReadListDictionary<std::int32_t, std::int32_t>(key);
}
std::map<std::string, std::vector<std::int32_t>> GameDataManager::GetDictionStringInt(
    std::string_view key) {
    return ReadListDictionary<std::string, std::int32_t>(key);
}
std::map<std::int32_t, std::vector<std::string>> GameDataManager::GetDictionIntString(
    std::string_view key) {
    return ReadListDictionary<std::int32_t, std::string>(key);
}
std::map<std::string, std::vector<std::string>> GameDataManager::GetDictionstringString(
    std::string_view key) {
    return ReadListDictionary<std::string, std::string>(key);
}

bool GameDataManager::SetVector2(std::string_view key, Vector2 value) {
    PlayerPrefs::Batch batch;
    bool ok = PlayerPrefs::SetFloat(Join(key, "Vector2X"), value.x);
    ok &= PlayerPrefs::SetFloat(Join(key, "Vector2Y"), value.y);
    return batch.Commit() && ok;
}
Vector2 GameDataManager::GetVector2(std::string_view key) {
    return {PlayerPrefs::GetFloat(Join(key, "Vector2X")),
            PlayerPrefs::GetFloat(Join(key, "Vector2Y"))};
}

bool GameDataManager::SetVector3(std::string_view key, Vector3 value) {
    PlayerPrefs::Batch batch;
    bool ok = PlayerPrefs::SetFloat(Join(key, "Vector3X"), value.x);
    ok &= PlayerPrefs::SetFloat(Join(key, "Vector3Y"), value.y);
    ok &= PlayerPrefs::SetFloat(Join(key, "Vector3Z"), value.z);
    return batch.Commit() && ok;
}
Vector3 GameDataManager::GetVector3(std::string_view key) {
    return {PlayerPrefs::GetFloat(Join(key, "Vector3X")),
            PlayerPrefs::GetFloat(Join(key, "Vector3Y")),
            PlayerPrefs::GetFloat(Join(key, "Vector3Z"))};
}

}  // namespace lk
