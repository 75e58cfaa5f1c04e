#include "app/BattleRunner.h"

#include <algorithm>
#include <chrono>

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "battle/GoldManager.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/math/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneResults.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"

namespace lk {

namespace {

void ChooseLevel(const BattleRunner::Request& request, const BattleSceneContent& content) {
    ModeDetails::currentCardOpen = request.card;
    ModeDetails::difficultySelected = request.difficulty;
    ModeDetails::mainLevel = request.mainLevel;
    ModeDetails::subLevel = request.subLevel;
    // A battle from the command line is the card's furthest level unless told otherwise.
    const bool furthest = request.furthestMain > 0 && request.furthestSub > 0;
    ModeDetails::maxMainLevel = furthest ? request.furthestMain : request.mainLevel;
    ModeDetails::maxSubLevel = furthest ? request.furthestSub : request.subLevel;
    ModeDetails::THEPLAYERLEVEL = request.playerLevel;
    ModeDetails::endless = request.endless;
    MainMenu::SELECTED_GUN_INDEX = request.gun;
    MainMenu::equippedTurrets.clear();
    for (const int index : request.turrets) {
        MainMenu::equippedTurrets.push_back(
            content.units.turrets[static_cast<std::size_t>(index)].turret);
    }
}

bool ManagerAwake() {
    const ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    return gen && gen->manager && gen->manager->activeSelf();
}

// The director as the results would find it.
bool ResultsStarted() {
    return GameManager::instance && GameManager::instance->jiesuan;
}

// A battle has begun once its director is awake and not yet settling: the one before it is
// settled or gone.
bool BattleRunning() {
    return ManagerAwake() && GameManager::instance && !GameManager::instance->jiesuan;
}

bool ButtonsShown() {
    const GameManager* director = GameManager::instance.get();
    return director && director->canvButton && director->canvButton->interactable;
}

// What ConitLevelValue answers for the level in ModeDetails, asked before the results ask it.
bool WonBefore() {
    const std::string record =
        GameUtlits::LevelRecord(ModeDetails::currentCardOpen, ModeDetails::difficultySelected,
                                ModeDetails::mainLevel, ModeDetails::subLevel);
    const auto& won = GameUtlits::_instance().LevelData;
    return std::find(won.begin(), won.end(), record) != won.end();
}

void CollectKills(const GameManager& director, BattleRunner::Report& report) {
    report.currentLevel = director.currentLevel;
    report.waveCount = director.waveCount;
    report.monsterDifficultyMul = director.monsterDifficultyMul;
    report.expGained = director.EXPGained;
    report.cashGained = director.CashGained;
    // Every counted kill paid the same experience, so the experience counts the kills.
    const int perKill = GameManager::KillRewardFor(director.monsterDifficultyMul).exp;
    report.kills = perKill > 0 ? report.expGained / perKill : 0;
}

void CollectResults(const GameManager& director, BattleRunner::Report& report) {
    report.finalExp = director.EXPGained;
    report.finalCash = director.CashGained;
    report.bestWave = director.endless ? director.bestWave : 0;
    report.marks = GameManager::MarkCount(director.perc);
    report.nextMain = ModeDetails::mainLevel;
    report.nextSub = ModeDetails::subLevel;
    // changeLevel stays set from an earlier win of the same run until a menu start consumes
    // it, so only a level that these results moved on tells an advance.
    report.advanced = ModeDetails::changeLevel && (report.nextMain != report.request.mainLevel ||
                                                   report.nextSub != report.request.subLevel);
}

void RecordWaveStarts(const GameManager& director, std::vector<BattleRunner::Wave>& waves) {
    while (static_cast<int>(waves.size()) < director.currentWave) {
        const int w = static_cast<int>(waves.size()) + 1;
        // Only the latest wave's count is on the director; waves start one at a time.
        waves.push_back({director.monsterToSpawn[static_cast<std::size_t>(w - 1)],
                         w == director.currentWave ? director.monsterCount : 0,
                         director.IsSpecialWave(w)});
    }
}

int UpgradesBought(const TurretSpawn& spawn) {
    int bought = 0;
    for (const Ref<TurretController>& placed : spawn.turretControllers) {
        if (!placed) continue;
        bought +=
            (placed->SCost + placed->RCost + placed->DCost) / TurretController::kUpgradeStep - 3;
    }
    return bought;
}

void CollectEnd(const BattleSceneContent& content, BattleRunner::Report& report) {
    const GameManager& director = *GameManager::instance;
    // The results start either when the last wave is cleared or when the tower falls.
    report.victory = director.towerReading.currentHP > 0.0f;
    report.towerHP = director.towerReading.currentHP;
    report.towerMaxHP = director.towerReading.hitPoints;
    report.gunPartsDiscovered = director.gunPartsDiscovered;
    report.wavesSurvived = director.WavesSurvived();
    // The endless plan never ends: its waves are the ones that came.
    if (director.endless) report.waveCount = director.currentWave;
    if (GoldManager::instance) report.gold = GoldManager::instance->GoldCount();
    if (const TurretSpawn* spawn = director.turretSpawn.get()) {
        report.turretsPlaced = static_cast<int>(spawn->turretControllers.size());
        report.upgrades = UpgradesBought(*spawn);
    }
    for (const auto& seen : MainMenu::seenMonsters) {
        for (std::size_t i = 0; i < content.units.monsters.size(); ++i) {
            if (content.units.monsters[i].monster->name == seen->name) {
                report.seenMonsters.push_back(static_cast<int>(i));
                break;
            }
        }
    }
}

}  // namespace

bool BattleRunner::StartBattle(const Request& request) const {
    Resources::SetContentDir(content_.folder);
    ChooseLevel(request, content_);
    Random::InitState(request.seed);
    Engine& engine = Engine::Current();
    engine.GetSystem<EventSystem>();
    RegisterScenes(content_);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
    return engine.RunUntil(ManagerAwake, kFrameLimit, kFrame);
}

BattleRunner::Report BattleRunner::PlayOne(const Request& first, ScriptedInputSource& input) const {
    Engine& engine = Engine::Current();
    Report report;
    report.request = first;
    const int startFrame = Time::frameCount;
    const double startTime = Time::time;
    if (engine.RunUntil(BattleRunning, kFrameLimit, kFrame)) {
        report.request.mainLevel = ModeDetails::mainLevel;
        report.request.subLevel = ModeDetails::subLevel;
        BattleBot bot(first.bot, input);
        while (!ResultsStarted() && Time::frameCount - startFrame < kFrameLimit) {
            engine.Tick(kFrame);
            if (GameManager::instance) RecordWaveStarts(*GameManager::instance, report.waves);
            bot.Step();
        }
    }
    if (const GameManager* director = GameManager::instance.get(); director && director->jiesuan) {
        CollectKills(*director, report);
        CollectEnd(content_, report);
        report.wonBefore = report.victory && WonBefore();
        report.finished = engine.RunUntil(ButtonsShown, kFrameLimit, kFrame);
        if (report.finished) CollectResults(*GameManager::instance, report);
    }
    report.frames = Time::frameCount - startFrame;
    report.gameSeconds = Time::time - startTime;
    return report;
}

std::vector<BattleRunner::Report> BattleRunner::RunCampaign(const Request& request,
                                                            int battles) const {
    std::vector<Report> reports;
    ResetAllStatics();
    if (request.dataDir.empty()) {
        PlayerPrefs::UseMemoryStore();
    } else {
        PlayerPrefs::Open(request.dataDir);
    }
    {
        Engine engine;
        auto& input = Input::UseSource<ScriptedInputSource>();
        Resources::SetContentDir(content_.folder);
        ChooseLevel(request, content_);
        Random::InitState(request.seed);
        engine.GetSystem<EventSystem>();
        RegisterScenes(content_);
        SceneManager::LoadScene(BattleScene::kBuildIndex);
        for (int b = 0; b < battles; ++b) {
            auto wallStart = std::chrono::steady_clock::now();
            reports.push_back(PlayOne(request, input));
            Report& report = reports.back();
            report.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            if (!report.finished || b + 1 == battles) break;
            // A won level goes on; a lost one (or a won last level of the card, which has no
            // next) is played again.
            const GameManager* director = GameManager::instance.get();
            const bool hasNext =
                director && director->continueButton && director->continueButton->activeSelf();
            const bool onward = report.victory && hasNext &&
                                EventSystem::Press(BattleSceneResults::kContinueButton);
            if (!onward && !EventSystem::Press(BattleSceneResults::kRestartButton)) break;
        }
    }
    ResetAllStatics();
    // The store of a data folder stays closed once the battles are done.
    PlayerPrefs::UseMemoryStore();
    return reports;
}

BattleRunner::Report BattleRunner::Run(const Request& request) const {
    return RunCampaign(request, 1).front();
}

}  // namespace lk
