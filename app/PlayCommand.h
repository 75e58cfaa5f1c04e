#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lk {

// lanekeep play: a battle in the game's window.
struct PlayOptions {
    int card = 0;
    int difficulty = 0;
    int mainLevel = 1;
    int subLevel = 1;
    std::optional<std::uint32_t> seed;  // none: a random one
    std::vector<std::string> turrets;   // as given; checked against the content when it loads
    std::optional<std::string> screenshot;
    double after = 0.0;  // seconds of game time before the screenshot
    bool fullscreen = false;
    std::optional<std::string> font;
    bool frameStats = false;
    int width = 1600;
    int height = 900;

    // On a bad argument: nothing, and error names it.
    static std::optional<PlayOptions> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};

struct TileCatalog;

// Sets the level choice and the seed as level selection would and loads the battle scene into
// the current engine.
void StartBattleScene(const PlayOptions& options, const TileCatalog& tiles);

int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace lk
