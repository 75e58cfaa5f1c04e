#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Card.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class Animator;
class CashAndExp;
class Dropdown;
class GameObject;
class Image;
class Text;

// The level-selection screen of the menu: three level cards, each locked until the player
// reaches its level, with the levels reached on it and a difficulty list. Its statics are the
// level choice that outlives the scene change: written by level selection and by the battle
// results, read by the battle.
class ModeDetails : public Behaviour<ModeDetails> {
  public:
    static constexpr int kMainLevels = 5;
    static constexpr int kSubLevels = 10;
    static constexpr int kDifficulties = 3;
    // Texts: the level list's endless entry, and the card's "Endless: best wave {0}".
    static constexpr std::string_view kEndlessKey = "Endless";
    static constexpr std::string_view kEndlessBestKey = "EndlessCardBest";

    static inline int currentCardOpen = -1;  // -1 when no card is open
    static inline int difficultySelected = 0;
    static inline int mainLevel = 1;
    static inline int subLevel = 1;
    // The results advanced the open card's furthest level to mainLevel/subLevel.
    static inline bool changeLevel = false;
    // The open card's furthest level when play started.
    static inline int maxMainLevel = 1;
    static inline int maxSubLevel = 1;
    static inline int THEPLAYERLEVEL = 1;  // the player level when the level was started
    // The endless battle was chosen instead of a level (mainLevel/subLevel then name 5-10).
    static inline bool endless = false;
    // The open card's best endless wave when play started; the results raise it and the next
    // menu start writes it into the card.
    static inline int endlessBestWave = 0;

    Ref<Animator> selectionScreen;  // states "ScreenIn" and "ScreenOut"
    // The level cards, in screen order: the run's shared card assets (the save file's index
    // base).
    std::vector<std::shared_ptr<Card>> cards;
    std::vector<Ref<Animator>> cardAnimators;     // states "SelectOpen" and "SelectClose"
    std::vector<Ref<Dropdown>> dropDowns;         // difficulty list per card
    std::vector<Ref<Image>> card1, card2, card3;  // equipped-turret icons on each card (5 each)
    std::vector<Ref<GameObject>> locks;           // visible = the card is locked
    std::vector<Ref<Image>> types;                // the card's picture (an Outline on it lights up)
    std::vector<Ref<Text>> progress;              // the card's progress line
    std::vector<Ref<Dropdown>> levelSelector;     // levels reached per card, newest first
    Ref<CashAndExp> cashAndExp;
    // Per card: the endless battle's best wave, shown once the card offers it.
    std::vector<Ref<Text>> endlessBest;
    std::string selectionIcon;  // picture of every level-list entry

    void SetupModeDetails();
    void LoadSelectionScreen();
    void UnloadSelectionScreen();
    void CardOpen(int index);
    void LoadLevel();
    void PlayLevelSelectorSound();
    void ResetModeDetails();

    // (subLevel + mainLevel x 10 - 11) / 50 x 100: 1-1 is 0, 2-1 is 20, 5-10 is 98.
    static float CardProgress(int mainLevel, int subLevel);
    // The entries of a card's level list, newest first ("2-3", "2-2", ... "1-1").
    static std::vector<std::string> LevelEntries(int furthestMain, int furthestSub);

    // Card `index` offers the endless battle once its last level (5-10) was won at any
    // difficulty (and the card still stands there: a reset closes it again).
    static bool EndlessOpen(int index, const Card& card);
    // "Endless: best wave 12" in the chosen language.
    static std::string EndlessBestLine(int bestWave);

    // Every static back to what a fresh start of the program gives.
    static void ResetStatics();

  private:
    int PlayerLevel() const;
    // Fades the music and loads the battle for the choice made.
    void StartBattle();
    // Per card: its level list starts with the endless entry.
    std::vector<bool> endlessListed_;
    // The level lists whose pick plays the selector sound already.
    std::vector<const Dropdown*> soundConnected_;
};

}  // namespace lk
