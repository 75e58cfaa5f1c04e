#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

// Where the shipped content lives and how a named text resource is read from it.
// Kept to these two calls so the resource service can take over reading later.
class ContentFiles {
  public:
    // $LANEKEEP_CONTENT_DIR, else content/ next to the executable, else ./content.
    static std::filesystem::path Directory();
    // The text of <Directory()>/<name>.json; nothing when the file is missing or unreadable.
    static std::optional<std::string> ReadText(std::string_view name);
    static std::optional<std::string> ReadText(const std::filesystem::path& directory,
                                               std::string_view name);
};

}  // namespace lk
