#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleBot.h"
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

    const BattleSceneContent& content() const { return content_; }

  private:
    Report PlayOne(const Request& first, ScriptedInputSource& input) const;

    BattleSceneContent content_;
};

}  // namespace lk
