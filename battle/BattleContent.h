#pragma once

#include <string>
#include <vector>

#include "battle/EndlessRules.h"

namespace lk {

// The designer values of a battle (battle.json) that are not unit records: what the scene
// builder puts on the director, the gold manager, the tower, barriers and health bars.
struct BattleContent {
    std::vector<int> startGoldCount;  // one per card
    float timeUntilNextWave = 10.0f;
    float spawnTimeInterval = 1.0f;
    // The wave timeline's full length, in the units the strip shift is written in.
    float timelineMaxValue = 100.0f;
    float towerHitPoints = 100.0f;
    float barrierDamagePerTick = 3.0f;
    // A laid rope: its price, the points of its chain, their rest spacing, the drawn line's
    // width and how long it settles before it freezes.
    int ropePrice = 100;
    int ropePointCount = 35;
    float ropePointSpacing = 0.25f;
    float ropeLineWidth = 0.1f;
    float ropeSettleSeconds = 5.0f;
    float healthBarSeconds = 5.0f;
    // Battle gold per second of countdown saved when the next wave is called early; 0 pays
    // nothing (the key may be left out).
    int earlyCallGoldPerSecond = 0;
    // The pause menu's "On" and "Off" animations (its options section opening and closing).
    float pauseMenuAnimationSeconds = 0.3f;
    // The results screen's sound while its gauge runs down.
    std::string gaugeSound;
    float gaugeSoundSeconds = 2.0f;
    std::string poisonIcon;
    std::string freezeIcon;
    std::string instantDeathIcon;
    // The endless battle's waves (the object may be left out: the rules' defaults).
    EndlessRules endless;
};

}  // namespace lk
