// Calling the next wave before its countdown ends: an addition on top of the wave rules, which
// stay as they are while nobody calls.
#include <cmath>

#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "platform/ui/ProgressBar.h"
#include "services/Tutorial.h"

namespace lk {

bool GameManager::CanCallNextWave() const {
    return !STOP && !jiesuan && !Tutorial::tutorialOn && timer > 0.0f && currentWave < waveCount &&
           instance.get() == this;
}

int GameManager::EarlyCallBonus(int goldPerSecond) const {
    if (!CanCallNextWave() || goldPerSecond <= 0) return 0;
    return static_cast<int>(std::floor(timer)) * goldPerSecond;
}

bool GameManager::CallNextWave(int goldPerSecond) {
    if (!CanCallNextWave()) return false;
    const int bonus = EarlyCallBonus(goldPerSecond);
    if (bonus > 0 && GoldManager::instance) GoldManager::instance->UpdateGoldCount(bonus);
    if (progressBar) {
        // The timeline moves on by the time skipped, so it still meets the next slot.
        progressBar->currentPercent = std::min(
            progressBar->maxValue, progressBar->currentPercent + progressBar->speed * timer);
        progressBar->speed = 0.0f;
    }
    STOP = true;
    timer = timeUntilNextWave;
    GenerateMonsterWave();
    return true;
}

}  // namespace lk
