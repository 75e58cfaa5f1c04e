/*
 * Tries the environment variable, then the executable's folder, then a relative path; only the
 * folder beside the executable has to exist to be chosen.
 */
#include "scenes/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace lk {

std::filesystem::path ContentFolder() {
    if (const char* dir = std::getenv("LANEKEEP_CONTENT_DIR"); dir && *dir) return dir;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto besideExe = exe.parent_path() / "content";
        if (std::filesystem::is_directory(besideExe, error)) return besideExe;
    }
    return "content";
}

}  // namespace lk
