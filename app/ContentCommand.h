#pragma once

#include <string>
#include <vector>

namespace lk {

// lanekeep content --check [--content-dir DIR]
int RunContentCommand(const std::vector<std::string>& args);

}  // namespace lk
