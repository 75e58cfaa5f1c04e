#pragma once

#include <filesystem>

namespace lk {

// Where the content files are: $LANEKEEP_CONTENT_DIR when set (tests), else the folder
// "content" next to the executable (as installed), else "content" in the working folder.
std::filesystem::path ContentFolder();

}  // namespace lk
