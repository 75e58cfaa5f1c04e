/*
 * Books kills and decides what each one leads to. One call to ReduceMonsterCount pays for one
 * kill, then either fills the wave's ring or, on the wave's last kill, starts the settlement or
 * prepares the icon strip for the next wave. The flag jiesuan is shared with GameOver: whichever
 * side sets it first starts LevelCompleted, and later calls return early. DiscoverGunPart keeps a
 * separate tally, which the settlement books.
 */
#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"

namespace lk {

namespace {
constexpr float kGunPartChance = 0.1f;
// Where the timeline stands once the strip has shifted: the last slot's mark.
constexpr float kShiftedTimeline = 74.71805f;
constexpr float kSpecialIconScale = 1.25f;
}  // namespace

// The multiplier is a percentage on top of a base of 50 experience. At 20, a is 1.2, which gives
// 60 experience and 30 * 0.5 = 15 cash; at 0 the cash is 25 * 0.5 = 12.5, cut to 12.
GameManager::KillReward GameManager::KillRewardFor(int monsterDifficultyMul) {
    const float a = static_cast<float>(monsterDifficultyMul) / 100.0f + 1.0f;
    const int exp = Mathf::RoundToInt(a * 50.0f);
    const int cash = static_cast<int>(std::trunc(Mathf::Round(a * 25.0f) * 0.5f));
    return {exp, cash};
}

void GameManager::ReduceMonsterCount() {
    if (jiesuan) {
        Debug::Log("jinlaile");
        return;
    }
    const KillReward reward = KillRewardFor(monsterDifficultyMul);
    EXPGained += reward.exp;
    CashGained += reward.cash;
    // Waves count from 1 and slots from 0. Waves beyond the strip's length all use the last slot,
    // and before the first wave the index is -1, for which KillRing returns null.
    const int k = std::min(currentWave - 1, kIconSlots - 1);
    ProgressBar* ring = KillRing(k);
    if (currentMonsterCount >= 2) {
        --currentMonsterCount;
        if (ring) {
            ring->currentPercent = ring->maxValue *
                                   static_cast<float>(monsterCount - currentMonsterCount) /
                                   static_cast<float>(monsterCount);
        }
        return;
    }
    // Zero also tells WavesRevealed that the battle stands between two waves.
    currentMonsterCount = 0;
    if (ring) ring->currentPercent = ring->maxValue;
    if (currentWave >= waveCount) {
        jiesuan = true;
        StartRoutine(LevelCompleted());
        return;
    }
    // The shift must come first: it copies the last slot to the left, and would otherwise copy the
    // coming wave's picture instead of the cleared one's.
    if (currentWave >= kIconSlots) ShiftIconStrip();
    ShowNextWaveIcon();
    if (progressBar) {
        progressBar->speed =
            timeUntilNextWave / static_cast<float>(std::min(waveCount, kIconSlots) - 1);
    }
    STOP = false;
}

void GameManager::ShiftIconStrip() {
    // Going from left to right, each slot is read before it is overwritten. The scale travels with
    // the sprite, since a special wave's icon is larger.
    for (int s = 0; s < kIconSlots - 1; ++s) {
        Image* to = SlotPicture(s);
        const Image* from = SlotPicture(s + 1);
        if (to == nullptr || from == nullptr) continue;
        to->sprite = from->sprite;
        to->transform().SetLocalScale(from->transform().localScale());
    }
    if (ProgressBar* last = KillRing(kIconSlots - 1)) last->currentPercent = 0.0f;
    if (progressBar) progressBar->currentPercent = kShiftedTimeline;
}

void GameManager::ShowNextWaveIcon() {
    // As an index from 0, currentWave already points at the wave after the current one.
    const int n = std::min(currentWave, kIconSlots - 1);
    Image* picture = SlotPicture(n);
    if (picture == nullptr || currentWave >= static_cast<int>(monsterToSpawn.size())) return;
    picture->sprite = IconOf(monsterToSpawn[static_cast<std::size_t>(currentWave)]);
    // On level 6 with 8 waves this holds when currentWave is 7, so for the eighth and last wave.
    // Other waves set the scale back to 1, because the slot may be reused.
    const bool special = currentLevel % 3 == 0 && currentWave == waveCount - 1;
    picture->transform().SetLocalScale(Vector3::one() * (special ? kSpecialIconScale : 1.0f));
}

void GameManager::DiscoverGunPart() {
    if (Random::Range(0.0f, 1.0f) > kGunPartChance) return;
    // The drawn entry holds the index of a part kind, so a kind that fills more entries comes up
    // more often.
    const int d = Random::Range(0, kGachaDraws);
    ++gunPartsDiscovered[static_cast<std::size_t>(gachaProbability[static_cast<std::size_t>(d)])];
}

void GameManager::GameOver() {
    // The last kill and the tower's fall may meet in one frame: the results run once.
    if (jiesuan) return;
    jiesuan = true;
    StartRoutine(LevelCompleted());
}

}  // namespace lk
