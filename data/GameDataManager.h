#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace lk {

// Typed values, lists and dictionaries spread over keys of the stored settings (PlayerPrefs).
// The key layout is a save format shared with earlier versions of the game: every suffix,
// misspellings included ("DicVlueInt"), must stay exactly as it is.
//   bool        K+"Bool" = "True"/"False"          long  K+"Bool" = decimal text
//   list        K+"IntArray"+i, K+"IntArray" = n   (likewise "FloatArray", "StringArray")
//   list list   inner i as a list under K+"ListIntint"+i, K+"ListIntint" = n
//   dictionary  K+"DicKeyInt"+c, K+"DicVlueInt"+c; count K+"DicArray" (int->int) or
//               K+"DicStrStr" (string->string)
//   dictionary of lists  K+"DicKeyArray"+c, value list under K+c, count K+"DicArray"
//   vectors     K+"Vector2X"/"Vector2Y", K+"Vector3X"/"Vector3Y"/"Vector3Z"
// Readers read the entries the store holds below the stored count: entries left above it by a
// shorter write are never read, and a count larger than the rows present (or a damaged count)
// reads the rows present. A damaged count or a row of the wrong kind is logged and skipped, and
// the store then keeps a copy of its file before the next write goes over the damage.
// Writers return false when a value could not be stored (the store has logged why); a
// composite value is written in one batch.
class GameDataManager {
  public:
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);
    static bool SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key);
    static bool SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key);

    static bool SetListInt(std::string_view key, std::span<const std::int32_t> value);
    static std::vector<std::int32_t> GetListInt(std::string_view key);
    static bool SetListListInt(std::string_view key,
                               std::span<const std::vector<std::int32_t>> value);
    static std::vector<std::vector<std::int32_t>> GetListListInt(std::string_view key);
    static bool SetListFloat(std::string_view key, std::span<const float> value);
    static std::vector<float> GetListFloat(std::string_view key);
    static bool SetListString(std::string_view key, std::span<const std::string> value);
    static std::vector<std::string> GetListString(std::string_view key);

    static bool SetDiction(std::string_view key, const std::map<std::int32_t, std::int32_t>& value);
    static bool SetDiction(std::string_view key, const std::map<std::string, std::string>& value);
    static bool SetDiction(std::string_view key,
                           const std::map<std::int32_t, std::vector<std::int32_t>>& value);
    static bool SetDiction(std::string_view key,
                           const std::map<std::string, std::vector<std::int32_t>>& value);
    static bool SetDiction(std::string_view key,
                           const std::map<std::int32_t, std::vector<std::string>>& value);
    static bool SetDiction(std::string_view key,
                           const std::map<std::string, std::vector<std::string>>& value);

    // A key repeated under two entry numbers cannot come from SetDiction; the later entry wins.
    static std::map<std::int32_t, std::int32_t> GetDicIntInt(std::string_view key);
    static std::map<std::string, std::string> GetDicStrStr(std::string_view key);
    static std::map<std::int32_t, std::vector<std::int32_t>> GetDictionIntInt(std::string_view key);
    static std::map<std::string, std::vector<std::int32_t>> GetDictionStringInt(
        std::string_view key);
    static std::map<std::int32_t, std::vector<std::string>> GetDictionIntString(
        std::string_view key);
    static std::map<std::string, std::vector<std::string>> GetDictionstringString(
        std::string_view key);

    static bool SetVector2(std::string_view key, Vector2 value);
    static Vector2 GetVector2(std::string_view key);
    static bool SetVector3(std::string_view key, Vector3 value);
    static Vector3 GetVector3(std::string_view key);
};

}  // namespace lk
