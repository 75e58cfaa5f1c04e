#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

// The localisation table: text id or key -> text in the player's language.
class LanguageManager {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // The table every screen reads; filled once when the service is created.
    static Table LangDatalang;

    // The text resource the game ships with.
    static constexpr std::string_view kDefaultResource = "textZh";

    // Adds every Key -> Content entry of the named text resource to LangDatalang. A missing or
    // broken resource, a malformed entry or a repeated key is logged and skipped: the table keeps
    // what it holds (the first text of a repeated key wins) and the game goes on.
    // Returns the number of entries added.
    static int LoadTable(std::string_view resourceName);
    // The same for a resource text already in memory; `resourceName` names it in the log.
    static int LoadTableFromText(std::string_view text, std::string_view resourceName);

    // Guarded lookup: the text of `key`, or nothing when the table lacks it.
    static std::optional<std::string_view> Find(std::string_view key);
    // Guarded lookup with the caller's fallback.
    static std::string TextOr(std::string_view key, std::string_view fallback);

    // Back to the program-start state (an empty table).
    static void ResetStatics();
};

}  // namespace lk
