#include "app/BattleRunner.h"

#include <chrono>

#include "battle/GameManager.h"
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
#include "platform/storage/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ResetAllStatics.h"

namespace lk {

namespace {

void ChooseLevel(const BattleRunner::Request& request, const BattleSceneContent& content) {
    ModeDetails::currentCardOpen = request.card;
    ModeDetails::difficultySelected = request.difficulty;
    ModeDetails::mainLevel = ModeDetails::maxMainLevel = request.mainLevel;
    ModeDetails::subLevel = ModeDetails::maxSubLevel = request.subLevel;
    ModeDetails::THEPLAYERLEVEL = request.playerLevel;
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
    if (GoldManager::instance) report.gold = GoldManager::instance->GoldCount();
    if (const TurretSpawn* spawn = director.turretSpawn.get()) {
        report.turretsPlaced = static_cast<int>(spawn->turretControllers.size());
        report.upgrades = UpgradesBought(*spawn);
    }
    for (const Monster& seen : MainMenu::seenMonsters) {
        for (std::size_t i = 0; i < content.units.monsters.size(); ++i) {
            if (content.units.monsters[i].monster.name == seen.name) {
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
    BattleSceneParts::Register(content_);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
    return engine.RunUntil(ManagerAwake, kFrameLimit, kFrame);
}

BattleRunner::Report BattleRunner::Run(const Request& request) const {
    Report report;
    report.request = request;
    const auto wallStart = std::chrono::steady_clock::now();
    ResetAllStatics();
    {
        Engine engine;
        auto& input = Input::UseSource<ScriptedInputSource>();
        BattleBot bot(request.bot, input);
        if (StartBattle(request)) {
            report.frames = Time::frameCount;
            while (!ResultsStarted() && report.frames < kFrameLimit) {
                engine.Tick(kFrame);
                ++report.frames;
                if (GameManager::instance) RecordWaveStarts(*GameManager::instance, report.waves);
                bot.Step();
            }
        }
        if (const GameManager* director = GameManager::instance.get()) {
            report.finished = director->jiesuan;
            report.currentLevel = director->currentLevel;
            report.waveCount = director->waveCount;
            report.monsterDifficultyMul = director->monsterDifficultyMul;
            report.expGained = director->EXPGained;
            report.cashGained = director->CashGained;
            // Every counted kill paid the same experience, so the experience counts the kills.
            const int perKill = GameManager::KillRewardFor(director->monsterDifficultyMul).exp;
            report.kills = perKill > 0 ? report.expGained / perKill : 0;
            CollectEnd(content_, report);
        }
        report.gameSeconds = Time::time;
    }
    ResetAllStatics();
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace lk
