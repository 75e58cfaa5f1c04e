/*
 * mkdtemp replaces the X's in place, so the pattern becomes the real path; the destructor deletes
 * that tree and drops any error.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <string>

namespace lk {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace lk
