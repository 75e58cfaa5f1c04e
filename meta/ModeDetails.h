#pragma once

namespace lk {

// The level-selection screen of the menu. Its statics are the level choice that outlives the
// scene change: written by level selection and by the battle results, read by the battle.
class ModeDetails {
  public:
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

    // Every static back to what a fresh start of the program gives.
    static void ResetStatics();
};

}  // namespace lk
