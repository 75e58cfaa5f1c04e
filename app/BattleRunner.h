#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleBot.h"
#include "journal/Journal.h"
#include "scenes/BattleSceneContent.h"

namespace lk {

// Runs battles of the real battle scene headless, with fixed frames of 1/60 s as fast as the
// machine allows (real-time waits see the same frame time), a bot at the controls, through the
// results routine until the results screen's buttons show, and reports what happened. Several
// battles in a row are started by the results screen's buttons through the scene loader. Used
// by the battle and campaign tools, their tests and the benchmarks.
class Engine;
class ScriptedInputSource;

class BattleRunner {
  public:
    struct Request {
        int card = 0;
        int difficulty = 0;
        int mainLevel = 1;
        int subLevel = 1;
        std::uint32_t seed = 1;
        BattleBot::Kind bot = BattleBot::Kind::Idle;
        std::vector<int> turrets{0};  // equipped, as indices into the turret content
        int gun = 3;                  // MainMenu::SELECTED_GUN_INDEX
        int playerLevel = 1;          // ModeDetails::THEPLAYERLEVEL
        // The card's furthest level (ModeDetails maxMainLevel-maxSubLevel); 0 = the level itself.
        int furthestMain = 0;
        int furthestSub = 0;
        // Where the preference store (won levels) lives; empty: a fresh store in memory.
        std::filesystem::path dataDir;
        // The endless battle on the card's last level (mainLevel-subLevel then 5-10).
        bool endless = false;
        // The battle's journal is written here, closing line included; empty: none. A campaign
        // writes one per battle into journalDir instead, named by the battle's number.
        std::filesystem::path journal;
        std::filesystem::path journalDir;
    };
    // A battle played again from its journal.
    struct ReplayRequest {
        std::shared_ptr<const Journal> journal;
        // Takes the controls where the journal ends. The bot that played the journal watches
        // the replay (making its own presses, which must be the journal's) so it goes on as it
        // would have; another one starts where the journal ends. Without one the replay stops
        // at the journal's last frame.
        std::optional<BattleBot::Kind> bot;
        // Where the resumed battle goes on writing its journal (the journal's own file).
        std::filesystem::path continueFile;
        std::filesystem::path dataDir;  // empty: a store in memory with the journal's wins
    };
    struct Wave {
        int kind = 0;  // the wave plan's entry; for a special wave the special monster's kind
        int monsters = 0;
        bool special = false;
    };
    struct Report {
        Request request;
        // The results screen's buttons showed (false when the frame limit ran out first).
        bool finished = false;
        bool victory = false;
        int currentLevel = 0;
        int waveCount = 0;
        int monsterDifficultyMul = 0;
        std::vector<Wave> waves;
        int kills = 0;
        int expGained = 0;  // earned by kills, before the results settle them
        int cashGained = 0;
        int finalExp = 0;  // what the results handed to the player's profile
        int finalCash = 0;
        bool wonBefore = false;  // the level was on the won-level list (false on a defeat)
        int marks = 0;
        bool advanced = false;  // the results moved the card's furthest level on
        int nextMain = 0;       // the level chosen after the results
        int nextSub = 0;
        float towerHP = 0.0f;
        float towerMaxHP = 0.0f;
        int gold = 0;
        int turretsPlaced = 0;
        int upgrades = 0;
        std::vector<int> seenMonsters;  // indices into the monster content, in order of sighting
        std::array<int, 14> gunPartsDiscovered{};
        // Waves whose last monster died; and in endless the card's best wave, this one's
        // included, as the results show it (0 otherwise).
        int wavesSurvived = 0;
        int bestWave = 0;
        int frames = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        // Replays: the journal ran out before the battle ended, and the first frame where a
        // resuming bot pressed other controls than the journal says (-1: none).
        bool journalEnded = false;
        int divergedAt = -1;
    };

    static constexpr float kFrame = 1.0f / 60.0f;
    // Six hours of game time: far beyond any level's waves.
    static constexpr int kFrameLimit = 6 * 60 * 60 * 60;

    explicit BattleRunner(BattleSceneContent content) : content_(std::move(content)) {}

    // A fresh engine and fresh statics per battle.
    Report Run(const Request& request) const;
    // `battles` battles in one engine: the request's level first, then each started by the
    // results screen's next-level button, or its restart button after a defeat. Stops early
    // when a battle does not finish or the card has no next level.
    std::vector<Report> RunCampaign(const Request& request, int battles) const;

    // For the benchmarks: the level choice and the profile statics from the request, the scene
    // loaded in the current engine and run until the battle manager wakes. Call it on fresh
    // statics (ResetAllStatics before the engine is made). false when the manager did not wake
    // within the frame limit.
    bool StartBattle(const Request& request) const;

    // Plays a journal's battle again in a fresh engine; with a bot, it goes on to the results.
    // nullopt, and error says why, when the journal's header does not fit the content.
    std::optional<Report> Replay(const ReplayRequest& replay, std::string& error) const;
    // The request a journal's header stands for (its turrets as indices into the content).
    std::optional<Request> RequestOf(const JournalHeader& header, std::string& error) const;

    const BattleSceneContent& content() const { return content_; }

    // For a battle driven elsewhere (a replay in the window): the waves started so far, after
    // each frame; the report in the frame its results began; and what the results settled,
    // once their buttons show (false before).
    static void RecordWaves(std::vector<Wave>& waves);
    static bool ResultsBegun();
    Report Collect(const Request& request, std::vector<Wave> waves) const;
    static bool CollectResults(Report& report);

    struct Frames;  // drives the engine's frames, with the journal's recording and replay

  private:
    Report PlayOne(const Request& first, ScriptedInputSource& input, Frames& frames) const;

    BattleSceneContent content_;
};

}  // namespace lk
