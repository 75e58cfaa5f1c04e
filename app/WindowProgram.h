#pragma once

namespace lk {

struct CommandLine;

// `lanekeep` without a tool: the game in its window from the start scene, which hands over to
// the menu. The data folder and the stored settings are opened by the program start before.
int RunWindowProgram(const CommandLine& commandLine);

}  // namespace lk
