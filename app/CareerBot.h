#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CareerNotes.h"
#include "app/ScriptCommandEvents.h"

namespace lk {

class Engine;
class ScriptCommandDump;
class ScriptCommandHeadless;
class ScriptCommandRunner;
struct BattleSceneContent;

// Plays the game as a player does, from the start scene: the menu's tutorial when one runs,
// then battle after battle. Between battles it shops in the menu: it buys every turret that is
// unlocked as soon as the cash allows (saving for one that unlocks at the next level once half its
// price is there), spends the rest on permanent upgrades of the equipped turrets (the largest gain
// for the price first), chooses the strongest special power a turret's mastery opens, equips the
// five turrets that give the most damage for their gold with ground and air both covered, unlocks
// and chooses guns when the parts allow, then starts the furthest level of the first card it has
// not cleared (card 0 easy, card 1 normal, card 2 hard). After three defeats in a row on the
// furthest level it replays the level before it between attempts. The greedy battle bot plays
// each battle.
//
// Everything goes through the script machinery of `lanekeep script`: presses of controls by
// path, the operations bound to controls, and its dump to see the screen and the profile. The
// profile is saved by the menu as a player's visit saves it. The bot's own notes (cleared cards,
// the run of defeats on a level) are kept beside the profile in CareerNotes::kFile.
class CareerBot {
  public:
    struct Battle {
        int card = 0;
        int difficulty = 0;
        std::string level;  // "M-S"
        bool victory = false;
        double gameSeconds = 0.0;  // from the battle's start to its results, game time at ×1
        int finalExp = 0;
        int finalCash = 0;
        int playerLevel = 0;  // back in the menu, the winnings applied
        int cash = 0;
        std::vector<std::string> owned;
        std::vector<std::string> equipped;
        std::vector<std::string> placed;     // the turrets standing in the battle at its end
        std::vector<std::string> purchases;  // the menu actions before the battle
        std::vector<std::string> videos;     // the rewarded videos watched for it, and their pay
    };

    // dataDir holds the profile; a new folder starts a fresh one.
    CareerBot(const BattleSceneContent& content, std::filesystem::path dataDir, std::uint32_t seed);
    ~CareerBot();
    CareerBot(const CareerBot&) = delete;
    CareerBot& operator=(const CareerBot&) = delete;

    // With videos on, the bot takes the rewarded-video offers (the shop's videos while the day
    // has some left, the daily gift, the results' bonus); the stand-in host completes them.
    bool videos = false;

    // The program from its start scene into the menu; false with the reason.
    bool Start(std::string& error);
    // The menu's visit and the next battle, back into the menu; nothing, with the reason, when
    // a step could not be done.
    std::optional<Battle> PlayBattle(std::string& error);
    // Leaves the program as a player's quit does: the menu saves.
    void Stop();

    const CareerNotes& notes() const { return notes_; }

  private:
    using Json = ScriptCommandEvents::Json;
    struct Choice;

    bool Run(const std::string& script, std::string& error);
    std::optional<Json> Look(std::string& error);
    bool WaitForMenu(std::string& error);
    bool FollowMenuTutorial(std::string& error);
    bool FollowMenuSteps(std::string& error);
    void NoteTutorialActions(const Json& before, const Json& after);
    bool CheckBattleTutorial(std::string& error);
    // The menu actions; each appends what it did to purchases.
    bool BuyTurrets(std::vector<std::string>& purchases, std::string& error);
    bool Equip(std::vector<std::string>& purchases, std::string& error);
    bool Upgrade(std::vector<std::string>& purchases, std::string& error);
    bool ChoosePowers(std::vector<std::string>& purchases, std::string& error);
    bool Guns(std::vector<std::string>& purchases, std::string& error);
    bool WatchMenuVideos(std::vector<std::string>& videos, std::string& error);
    bool WatchResultsVideo(std::vector<std::string>& videos, std::string& error);
    // What `script` runs, and by how much the value at `pointer` of the dump grew.
    std::optional<int> Gain(const std::string& script, const Json::json_pointer& pointer,
                            std::string& error);
    Choice ChooseLevel(const Json& profile) const;
    int Reserve(const Json& profile) const;
    std::vector<int> BestFive(const Json& profile) const;

    const BattleSceneContent& content_;
    std::filesystem::path dataDir_;
    std::uint32_t seed_;
    CareerNotes notes_;
    bool prepared_ = false;
    std::ostringstream out_;
    std::unique_ptr<ScriptCommandEvents> events_;
    std::unique_ptr<ScriptCommandHeadless> frames_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptCommandDump> dump_;
    std::unique_ptr<ScriptCommandRunner> runner_;
    std::vector<std::string> tutorialPurchases_;  // the tour's buy and equip, told with battle 1
    std::vector<Json> printed_;  // the battle and dump events of the last steps run
};

}  // namespace lk
