/*
 * Decides which folder holds the program's data and sees that it exists. Resolve hands the
 * environment to Choose, which applies the rules to strings alone, and then creates the chosen
 * folder. Each failed check returns an empty optional and fills error.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace lk {

namespace {
// An unset variable reads as empty, so Choose treats unset and empty alike. The view points into
// the environment and must not outlive a change to it.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::optional<std::filesystem::path> DataFolder::Choose(std::optional<std::string_view> explicitDir,
                                                        std::string_view xdgDataHome,
                                                        std::string_view home, std::string& error) {
    if (explicitDir) {
        // An empty --data-dir is an error and does not fall through to the default folders.
        if (explicitDir->empty()) {
            error = "--data-dir needs a folder name";
            return std::nullopt;
        }
        return std::filesystem::path(*explicitDir);
    }
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored, as other programs do.
    if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
        // "/data" gives "/data/lanekeep", while the relative "data" falls through to home.
        return std::filesystem::path(xdgDataHome) / "lanekeep";
    }
    if (home.empty()) {
        error = "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)";
        return std::nullopt;
    }
    return std::filesystem::path(home) / ".local" / "share" / "lanekeep";
}

std::optional<std::filesystem::path> DataFolder::Resolve(
    std::optional<std::string_view> explicitDir, std::string& error) {
    auto folder = Choose(explicitDir, Env("XDG_DATA_HOME"), Env("HOME"), error);
    if (!folder) return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    // A folder that already exists is no error, so later starts pass here.
    if (ec) {
        error = "cannot create data folder " + folder->string() + ": " + ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(*folder, ec)) {
        error = "data folder " + folder->string() + " exists but is not a folder";
        return std::nullopt;
    }
    return folder;
}

}  // namespace lk
