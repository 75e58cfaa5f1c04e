#pragma once

namespace lk {

// The designer values of the endless battle (battle.json "endless"): which of the level table's
// rows it repeats and how much each wave grows over the one before.
struct EndlessRules {
    // The table's last this many rows give the waves' kinds (5: levels 5-6 to 5-10).
    int rows = 5;
    // Monsters each wave brings more than the one before.
    int countPerWave = 1;
    // Hit points and attack damage grow by this share per wave, compounded: wave w's monsters
    // are (1 + strengthPerWave)^(w - 1) times as strong as the same kind at 5-10.
    float strengthPerWave = 0.06f;
    // A wave never brings more than this many monsters; from there on only strength grows.
    int maxMonstersPerWave = 200;
};

}  // namespace lk
