#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattlePalette.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace lk {

class GameManager;
class Text;

// The numbers a player of the genre looks for on the battle screen, read from the director each
// frame: the wave ("3/9"), the countdown to the next wave, the tower's hit points, and under
// each wave slot whose wave has been revealed its monster, count and whether it flies. It also
// offers the early call of the next wave, which pays earlyCallGoldPerSecond battle gold per
// whole second of countdown saved. Nothing here changes a rule of the battle; without a press
// of the call button the battle runs as before.
class BattleHudReadout : public Behaviour<BattleHudReadout> {
  public:
    Ref<Text> waveNumber;
    Ref<Text> countdown;
    Ref<Text> towerHP;
    Ref<GameObject> callButton;  // shown while the next wave can be called
    Ref<Text> callBonus;
    std::vector<Ref<Text>> previews;  // one per wave slot, in slot order
    int earlyCallGoldPerSecond = 0;
    // Each preview takes the colour of its wave's ground or air mark.
    BattlePalette palette = BattlePalette::Of(BattlePalette::Kind::Standard);

    // The call button's action; false when no wave can be called now.
    bool CallNextWave();

    // Texts as shown, for the readout and tests.
    static std::string WaveText(const GameManager& director);
    static std::string CountdownText(const GameManager& director);
    static std::string TowerText(const GameManager& director);
    // The wave slot s shows (from 1), 0 for a slot showing none yet.
    static int WaveInSlot(const GameManager& director, int slot);
    static std::string PreviewText(const GameManager& director, int wave);

    void Update() override;

  private:
    // A label's text and what it was made from: most frames change none of the numbers, and
    // making the texts anew each frame was a measurable share of a headless battle.
    struct Made {
        std::array<int, 3> from{};
        std::uint64_t words = 0;  // the text table's revision
        bool valid = false;
        std::string text;

        template <class Make>
        const std::string& Get(std::array<int, 3> numbers, Make make);
    };
    Made wave_, countdown_, tower_;
    std::vector<Made> previewsMade_;
};

}  // namespace lk
