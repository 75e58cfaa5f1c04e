#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lk {

// Text resources and designer content read from the content folder.
class Resources {
  public:
    struct JsonResult {
        std::optional<nlohmann::json> json;
        std::string error;  // names the file; set when json is empty
    };

    // Where a resource lives: "textZh" is <content>/textZh.json; a name with an extension is
    // taken as it is ("notes.txt").
    static std::filesystem::path PathOf(std::string_view name);
    // The whole file, or nothing when it is missing or cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);
    // The same from another content folder (a copy being checked, say).
    static std::optional<std::string> LoadText(const std::filesystem::path& dir,
                                               std::string_view name);
    // The parsed file, or a message naming the file and, for bad JSON, the line and column.
    static JsonResult LoadJson(std::string_view name);

    // The override set here, else $LANEKEEP_CONTENT_DIR, else content/ beside the executable,
    // else ./content.
    static std::filesystem::path ContentDir();
    // An empty path removes the override.
    static void SetContentDir(const std::filesystem::path& dir);
};

}  // namespace lk
