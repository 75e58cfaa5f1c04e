#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleBot.h"
#include "services/LanguageChoice.h"

namespace lk {

struct BattleSceneContent;

// lanekeep play: a battle in the game's window.
struct PlayOptions {
    int card = 0;
    int difficulty = 0;
    int mainLevel = 1;
    int subLevel = 1;
    bool endless = false;                // the endless battle on 5-10
    std::optional<std::uint32_t> seed;   // none: a random one
    std::vector<std::string> turrets;    // as given; checked against the content when it loads
    std::optional<BattleBot::Kind> bot;  // none: the player's mouse and touches
    std::optional<std::string> screenshot;
    double after = 0.0;  // seconds of game time before the screenshot
    bool fullscreen = false;
    std::optional<std::string> font;
    bool frameStats = false;
    int width = 1600;
    int height = 900;
    std::optional<Language> language;  // none: the stored pick, else the locale's

    // On a bad argument: nothing, and error names it.
    static std::optional<PlayOptions> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};

// The equipped turrets as indices into the content's turrets, in the order given; the first
// kind when none is named. On a name the content lacks, a repeat or too many: nothing, and
// error names it.
std::optional<std::vector<int>> EquippedTurrets(const std::vector<std::string>& names,
                                                const BattleSceneContent& content,
                                                std::string& error);

// Sets the level choice, the equipped turrets and the seed as level selection would and loads
// the whole battle scene into the current engine. Call it on fresh statics (ResetAllStatics
// before the engine is made), with turrets from EquippedTurrets.
void StartBattleScene(const PlayOptions& options, const std::vector<int>& turrets,
                      const BattleSceneContent& content);

int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace lk
