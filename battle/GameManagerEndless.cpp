// The endless battle: its wave plan, which grows a wave ahead of the fight, and its results,
// counted in waves survived.
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "data/LevelData.h"
#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"

namespace lk {

namespace {
// The text of `key` with its "{0}" given the number (a table that lost the slot still shows
// the number after the text).
std::string WithNumber(std::string_view key, std::string_view fallback, int number) {
    std::string text = LanguageManager::TextOr(key, fallback);
    const std::string value = std::to_string(number);
    const auto slot = text.find("{0}");
    if (slot == std::string::npos) return text + " " + value;
    return text.replace(slot, 3, value);
}
}  // namespace

int GameManager::MonstersInWave(int wave) const {
    if (endlessWaves) return endlessWaves->Count(wave, monsterDifficultyMul);
    return monsterDifficultyMul + wave;
}

float GameManager::MonsterStrength(int wave) const {
    return endlessWaves ? endlessWaves->Strength(wave) : 1.0f;
}

int GameManager::WavesSurvived() const {
    // Before a wave's monsters come its count is 0; once they are all dead it is 0 again.
    return currentWave - (currentMonsterCount > 0 ? 1 : 0);
}

void GameManager::BuildEndlessPlan() {
    // The table's last level gives the map's level, its multiplier and the base count.
    currentLevel = static_cast<int>(LevelData::kLevelCount);
    // One draw of the shared generator: a seeded battle plays the same waves again.
    endlessWaves.emplace(endlessRules, LevelData::level, Random::NextUInt());
    waveCount = kEndlessWaveCount;
    monsterToSpawn.clear();
    PlanEndlessUpTo(1);
}

void GameManager::PlanEndlessUpTo(int waves) {
    if (!endlessWaves) return;
    while (static_cast<int>(monsterToSpawn.size()) < waves) {
        monsterToSpawn.push_back(endlessWaves->Kind(static_cast<int>(monsterToSpawn.size()) + 1));
    }
}

void GameManager::ShowEndlessResult() {
    const int survived = WavesSurvived();
    bestWave = std::max(ModeDetails::endlessBestWave, survived);
    ModeDetails::endlessBestWave = bestWave;
    if (titleText) titleText->text = WithNumber("EndlessSurvived", "{0}", survived);
    if (bestWaveText) {
        bestWaveText->text = WithNumber("EndlessBest", "{0}", bestWave);
        bestWaveText->gameObject().SetActive(true);
    }
}

}  // namespace lk
