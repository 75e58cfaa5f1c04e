#pragma once

#include <string>

namespace lk {

// One level card: 5 main levels of 10 sub-levels, with the progress the player made on it.
class Card {
  public:
    // The asset's own name (its identity in the content files).
    std::string name;

    // Name of the card's picture in level selection.
    std::string icon;
    int levelRequirement = 0;
    float progress = 0.0f;
    int difficultySelected = 0;
    int mainLevel = 1;
    int subLevel = 1;
    // The most waves survived in the card's endless battle (0: never played).
    int endlessBestWave = 0;

    float Progress() const { return progress; }
    void Progress(float value) { progress = value; }
    int DifficultySelected() const { return difficultySelected; }
    void DifficultySelected(int value) { difficultySelected = value; }
    int MainLevel() const { return mainLevel; }
    void MainLevel(int value) { mainLevel = value; }
    int SubLevel() const { return subLevel; }
    void SubLevel(int value) { subLevel = value; }
};

}  // namespace lk
