/*
 * Spreads typed values, lists and dictionaries over single rows of PlayerPrefs, named by the
 * caller's key plus a suffix and, for entries, a number. Writing a list or dictionary opens a
 * batch, puts the entry rows, then the count, and commits. Reading goes through Count for the
 * stored number, Present for the entry rows that exist, CheckAllPresent to report a shortfall and
 * Take to fetch each row as the wanted type. Damage met there goes to Damaged and costs the entry
 * concerned, not the whole value. No state is held here; the rows in the store are all there is.
 */
#include "data/GameDataManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <variant>

#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"

namespace lk {

namespace {

// SetBool and SetLong share this suffix, so a bool and a long under one key overwrite each other.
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

// Join("gold", "IntArray", 12) gives goldIntArray12, without separator or padding; Present relies
// on this spelling when it takes the number back out.
std::string Join(std::string_view base, std::string_view suffix, std::size_t index) {
    return Join(base, suffix) + std::to_string(index);
}

// Damage in what was read: said, and the store keeps a copy of its file before anything is
// written over it.
void Damaged(const std::string& what) {
    Debug::LogError("GameDataManager: " + what);
    PlayerPrefs::Store().NoteDamage(what);
}

std::string Quote(std::string_view key) {
    return "'" + std::string(key) + "'";
}

// One element kind of the store, so that lists and dictionaries share their loops.
template <typename T>
struct Kind;

// The primary template has no definition, so a list or dictionary of any other type does not
// compile. kListSuffix becomes part of stored keys, while kName appears in log text alone.
template <>
struct Kind<std::int32_t> {
    static constexpr std::string_view kListSuffix = kIntArray;
    static constexpr std::string_view kName = "an int";
    static bool Put(const std::string& key, std::int32_t v) { return PlayerPrefs::SetInt(key, v); }
};

template <>
struct Kind<float> {
    static constexpr std::string_view kListSuffix = kFloatArray;
    static constexpr std::string_view kName = "a float";
    static bool Put(const std::string& key, float v) { return PlayerPrefs::SetFloat(key, v); }
};

template <>
struct Kind<std::string> {
    static constexpr std::string_view kListSuffix = kStringArray;
    static constexpr std::string_view kName = "a string";
    static bool Put(const std::string& key, const std::string& v) {
        return PlayerPrefs::SetString(key, v);
    }
};

// An entry's row as kind T, or nothing (said) when the row holds something else.
template <typename T>
std::optional<T> Take(const std::string& key) {
    const PrefsValue value = PlayerPrefs::Store().Read(key);
    if (const T* held = std::get_if<T>(&value)) return *held;
    if (const auto* unreadable = std::get_if<PrefsUnreadable>(&value)) {
        Damaged(Quote(key) + " " + unreadable->why + "; the entry is skipped");
    } else if (!std::holds_alternative<std::monostate>(value)) {
        Damaged(Quote(key) + " holds another kind of value than " + std::string(Kind<T>::kName) +
                "; the entry is skipped");
    }
    // An absent row also ends here, unreported. The callers ask for rows Present has listed, so
    // this arises for a dictionary value whose key row stands alone.
    return std::nullopt;
}

// The stored number of entries: 0 when none is stored, nothing (said) when the row is damaged,
// so that every entry present is read instead of none.
std::optional<std::size_t> Count(const std::string& key) {
    const PrefsValue value = PlayerPrefs::Store().Read(key);
    if (std::holds_alternative<std::monostate>(value)) return 0;
    // The sign is tested before the cast, because -1 as a size_t would pass for a huge count.
    if (const auto* n = std::get_if<std::int32_t>(&value); n && *n >= 0) {
        return static_cast<std::size_t>(*n);
    }
    std::string what = Quote(key);
    if (const auto* n = std::get_if<std::int32_t>(&value)) {
        what += " counts " + std::to_string(*n) + " entries";
    } else if (const auto* unreadable = std::get_if<PrefsUnreadable>(&value)) {
        what += " " + unreadable->why;
    } else {
        what += " holds another kind of value than a count";
    }
    Damaged(what + "; every entry present is read");
    // Nothing, unlike 0, makes Present drop its upper limit and CheckAllPresent skip its
    // comparison.
    return std::nullopt;
}

// The entry numbers n below `count` (all of them without one) for which the store holds the
// row prefix + n + suffix, ascending. The rows present decide, never the count alone: a
// damaged count of two billion costs nothing.
std::vector<std::size_t> Present(const std::string& prefix, std::string_view suffix,
                                 std::optional<std::size_t> count) {
    constexpr std::size_t kMaxDigits = 9;  // entry numbers of an int32 count
    std::vector<std::size_t> found;
    // The prefix also matches rows that are not entries: for goldIntArray the count row itself
    // comes up, leaves an empty rest and is dropped for having no digits.
    for (const std::string& key : PlayerPrefs::Store().KeysWithPrefix(prefix)) {
        const std::string_view rest = std::string_view(key).substr(prefix.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        // With prefix gListIntint and suffix IntArray, the row gListIntint3IntArray gives 3, while
        // gListIntint3IntArray0 leaves IntArray0 after the digit and is passed over. A leading
        // zero is refused because Join never writes one, and 07 would otherwise repeat entry 7.
        if (digits == 0 || digits > kMaxDigits || (digits > 1 && rest[0] == '0') ||
            rest.substr(digits) != suffix) {
            continue;
        }
        std::size_t n = 0;
        std::from_chars(rest.data(), rest.data() + digits, n);
        if (!count || n < *count) found.push_back(n);
    }
    // Numeric order restores the order of writing; sorted as text, entry 10 would come before
    // entry 2.
    std::sort(found.begin(), found.end());
    return found;
}

void CheckAllPresent(const std::string& countKey, std::optional<std::size_t> count,
                     std::size_t present) {
    if (count && present < *count) {
        Damaged(Quote(countKey) + " counts " + std::to_string(*count) + " entries but " +
                std::to_string(present) + " are stored; those are read");
    }
}

// Writes {7, 9} under gold as goldIntArray0 = 7, goldIntArray1 = 9 and goldIntArray = 2. An empty
// span writes just the count 0, which is enough to hide the rows of an older list.
template <typename T>
bool WriteList(std::string_view base, std::span<const T> values) {
    PlayerPrefs::Batch batch;
    const std::string_view suffix = Kind<T>::kListSuffix;
    bool ok = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // &= does not short-circuit, so after a failed row the remaining rows and the count are
        // still written.
        ok &= Kind<T>::Put(Join(base, suffix, i), values[i]);
    }
    ok &= PlayerPrefs::SetInt(Join(base, suffix), static_cast<std::int32_t>(values.size()));
    // Commit stands first so that it runs even when a row failed; with ok in front, && would skip
    // it. The other batch writers keep the same order.
    return batch.Commit() && ok;
}

// Positions are not kept across gaps: with rows 0 and 2 stored, row 2 becomes the second element.
// An entry that Take cannot read is left out the same way, with no filler value.
template <typename T>
std::vector<T> ReadList(std::string_view base) {
    const std::string countKey = Join(base, Kind<T>::kListSuffix);
    const auto count = Count(countKey);
    const auto entries = Present(countKey, "", count);
    CheckAllPresent(countKey, count, entries.size());
    std::vector<T> values;
    values.reserve(entries.size());
    for (const std::size_t n : entries) {
        if (auto value = Take<T>(countKey + std::to_string(n))) values.push_back(std::move(*value));
    }
    return values;
}

// Entries are numbered in the map's key order, and that number alone ties a key to its value: {5:
// 50, 8: 80} gives DicKeyInt0 = 5, DicVlueInt0 = 50, DicKeyInt1 = 8, DicVlueInt1 = 80 and a count
// of 2.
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
    const std::string countKey = Join(base, countSuffix);
    const auto count = Count(countKey);
    const auto entries = Present(Join(base, kDicKeyInt), "", count);
    CheckAllPresent(countKey, count, entries.size());
    for (const std::size_t c : entries) {
        auto k = Take<K>(Join(base, kDicKeyInt, c));
        auto v = Take<V>(Join(base, kDicVlueInt, c));
        // Both halves are needed: a key whose value is missing or of the wrong kind is dropped
        // instead of getting a default.
        if (k && v) result.insert_or_assign(std::move(*k), std::move(*v));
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
        // With the empty suffix, entry 0 of a dictionary of int lists under gold fills
        // gold0IntArray0 onwards and counts in gold0IntArray. A separate int list stored under the
        // key gold0 would use the same rows.
        ok &= WriteList<E>(Join(base, "", c), list);
        ++c;
    }
    ok &= PlayerPrefs::SetInt(Join(base, kDicArray), static_cast<std::int32_t>(c));
    return batch.Commit() && ok;
}

template <typename K, typename E>
std::map<K, std::vector<E>> ReadListDictionary(std::string_view base) {
    std::map<K, std::vector<E>> result;
    const std::string countKey = Join(base, kDicArray);
    const auto count = Count(countKey);
    const auto entries = Present(Join(base, kDicKeyArray), "", count);
    CheckAllPresent(countKey, count, entries.size());
    for (const std::size_t c : entries) {
        if (auto k = Take<K>(Join(base, kDicKeyArray, c))) {
            // A key whose list has no rows still appears, with an empty vector, because ReadList
            // takes a missing count as 0. If the key row is unreadable, its list is not read at
            // all.
            result.insert_or_assign(std::move(*k), ReadList<E>(Join(base, "", c)));
        }
    }
    return result;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the caller's text, valid only as long as that text lives. Text made of
// blanks alone ends up empty, and the emptiness tests keep front and back from being called on
// nothing.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// lowerWord must already be in lower case, since just text is folded, and there just the ASCII
// letters: T becomes t, other bytes must match as they are.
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

// Blanks around the word and its case do not matter. Any other text reads as false, including 1
// and the digits SetLong leaves in the same row.
bool GameDataManager::GetBool(std::string_view key) {
    return EqualsIgnoringCase(Trim(PlayerPrefs::GetString(Join(key, kBool))), "true");
}

// Decimal text carries the full 64-bit range, which SetInt with its 32-bit value could not.
bool GameDataManager::SetLong(std::string_view key, std::int64_t value) {
    return PlayerPrefs::SetString(Join(key, kBool), std::to_string(value));
}

std::int64_t GameDataManager::GetLong(std::string_view key) {
    const std::string stored = PlayerPrefs::GetString(Join(key, kBool));
    if (stored.empty()) return 0;
    std::int64_t value = 0;
    const char* end = stored.data() + stored.size();
    const auto [stop, error] = std::from_chars(stored.data(), end, value);
    // Both tests are needed: a number too large for 64 bits sets error, while 12abc parses as 12
    // and gives itself away only by stopping before the end.
    if (error != std::errc() || stop != end) {
        Debug::LogWarning("GameDataManager: '" + Join(key, kBool) + "' holds \"" + stored +
                          "\", not a 64-bit decimal integer; reading 0");
        return 0;
    }
    return value;
}

// The plain string, float and int accessors add no suffix, so a key that itself ends in one of the
// suffixes above can land on a row of a list or dictionary.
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

// The element type selects the suffix, so an int, a float and a string list can share one key
// without touching each other's rows.
bool GameDataManager::SetListInt(std::string_view key, std::span<const std::int32_t> value) {
    return WriteList<std::int32_t>(key, value);
}
std::vector<std::int32_t> GameDataManager::GetListInt(std::string_view key) {
    return ReadList<std::int32_t>(key);
}

// {{7, 8}, {}} under g becomes gListIntint0IntArray0 = 7, gListIntint0IntArray1 = 8,
// gListIntint0IntArray = 2, gListIntint1IntArray = 0 and gListIntint = 2. The empty inner list
// keeps its place through its count row.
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
    const std::string countKey = Join(key, kListIntint);
    const auto count = Count(countKey);
    // An inner list is there when its own count is.
    const auto entries = Present(countKey, kIntArray, count);
    CheckAllPresent(countKey, count, entries.size());
    std::vector<std::vector<std::int32_t>> lists;
    lists.reserve(entries.size());
    for (const std::size_t i : entries) {
        // Each inner list is read against its own count. A missing outer index closes up, so inner
        // list 2 may come back as element 1.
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
// The four overloads for dictionaries of lists use the same key and count rows and store no mark
// of their types. Reading needs the getter with the same types: int keys asked for as strings are
// skipped as the wrong kind, which leaves the map empty.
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

// The count suffix must be the one the matching SetDiction passes; under another, the count may be
// absent, which reads as an empty map.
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
// A vector has fixed row names and no count, so each component is read by itself.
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
