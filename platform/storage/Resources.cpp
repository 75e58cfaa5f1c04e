/*
 * Finds the content folder, builds file paths in it and reads the files as text or JSON. A lookup
 * runs from name to path to bytes, and LoadJson then parses them and turns parser exceptions into
 * a message. The folder is worked out anew for each PathOf call; the only state kept between calls
 * is the override.
 */
#include "platform/storage/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace lk {

namespace {

// A function-local static exists from its first use, so even another file's static initialiser may
// set it. Empty means no override.
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path BesideExecutable() {
    std::error_code ec;
    // The link gives the program's full path: /opt/game/run leads to /opt/game/content.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto dir = exe.parent_path() / "content";
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Follows a symbolic link to a file, but turns away folders and pipes before the open, which
    // could wait on a pipe.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// 1-based line and column of a byte offset, for messages a designer can follow.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

std::filesystem::path Resources::ContentDir() {
    if (!Override().empty()) return Override();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LANEKEEP_CONTENT_DIR"); env && *env) return env;
    if (auto dir = BesideExecutable(); !dir.empty()) return dir;
    return "content";
}

void Resources::SetContentDir(const std::filesystem::path& dir) {
    Override() = dir;
}

std::filesystem::path Resources::PathOf(std::string_view name) {
    std::filesystem::path file(name);
    // Whatever follows the last dot is an extension, so "level1.2" gets no .json.
    if (!file.has_extension()) file += ".json";
    return ContentDir() / file;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    return ReadFile(PathOf(name));
}

std::optional<std::string> Resources::LoadText(const std::filesystem::path& dir,
                                               std::string_view name) {
    std::filesystem::path file(name);
    if (!file.has_extension()) file += ".json";
    return ReadFile(dir / file);
}

Resources::JsonResult Resources::LoadJson(std::string_view name) {
    const auto path = PathOf(name);
    const auto text = ReadFile(path);
    if (!text) return {std::nullopt, path.string() + ": file is missing or cannot be read"};
    // parse_error derives from exception, so its handler must stay first or the position would be
    // lost.
    try {
        return {nlohmann::json::parse(*text), ""};
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte points one past the offending character.
        const auto [line, column] = LineAndColumn(*text, e.byte > 0 ? e.byte - 1 : 0);
        std::ostringstream message;
        message << path.string() << ": bad JSON at line " << line << ", column " << column << ": "
                << e.what();
        return {std::nullopt, message.str()};
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double, for one: the reader stops without a position.
        return {std::nullopt, path.string() + ": bad JSON: " + e.what()};
    }
}

}  // namespace lk
