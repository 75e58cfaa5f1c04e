#pragma once

#include <filesystem>

namespace lk {

struct CommandLine;

// `lanekeep` without a tool: the game in its window from the start scene, which hands over to
// the menu. The stored settings of the data folder are opened by the program start before; the
// profile's file is kept in the same folder.
int RunWindowProgram(const CommandLine& commandLine, const std::filesystem::path& dataDir);

}  // namespace lk
