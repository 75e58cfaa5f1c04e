/*
 * Finds the content folder by trying three places in turn and reads a named JSON file from it as
 * raw text, giving nothing for a file it cannot open.
 */
#include "services/ContentFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace lk {

namespace {
std::filesystem::path NextToExecutable() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The link exists on Linux; where it cannot be read, the empty path makes Directory() move on
    // to the relative folder.
    if (error) return {};
    return exe.parent_path() / "content";
}
}  // namespace

std::filesystem::path ContentFiles::Directory() {
    // A set variable is taken as it is, without a check that the folder exists; an empty one
    // counts as unset.
    if (const char* env = std::getenv("LANEKEEP_CONTENT_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    std::error_code error;
    if (const auto installed = NextToExecutable();
        !installed.empty() && std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return "content";
}

std::optional<std::string> ContentFiles::ReadText(std::string_view name) {
    return ReadText(Directory(), name);
}

std::optional<std::string> ContentFiles::ReadText(const std::filesystem::path& directory,
                                                  std::string_view name) {
    const auto path = directory / (std::string(name) + ".json");
    std::error_code error;
    // Rules out a folder that happens to carry the file's name, which a stream may open without
    // complaint.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace lk
