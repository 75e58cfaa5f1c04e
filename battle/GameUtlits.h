#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/SingletonMono.h"

namespace lk {

// What the battle results keep across scenes: the rewards waiting for the menu (filled through
// CashAndExp::AddCashAndEXP, emptied when the menu applies them) and the list of levels already
// won, kept in the preference store so that a repeated win pays half even after a restart of
// the program. Reach the list through GameUtlits::_instance().
class GameUtlits : public SingletonMono<GameUtlits> {
  public:
    // Where the won-level list lives in the preference store (a list of strings).
    static constexpr std::string_view kLevelDataKey = "GameLevelData";

    static inline int EXPGained = 0;
    static inline int CashGained = 0;
    // One record per card, difficulty and level won: "card/difficulty/main/sub".
    std::vector<std::string> LevelData;

    // The singleton's object outlives scene loads: the list is read from the store only once.
    void Awake() override;

    // Replaces the list with the stored one (empty when nothing was stored).
    void GetListData();
    // True when the level in ModeDetails was won before at this card and difficulty; otherwise
    // records it, stores the whole list and returns false.
    bool ConitLevelValue();

    // "0/1/2/7" for card 0, difficulty 1, level 2-7.
    static std::string LevelRecord(int card, int difficulty, int mainLevel, int subLevel);
    // Makes the localisation service load the list when it is created (before any battle).
    // Called once at program start, before the first scene is built.
    static void ConnectToLanguageService();

    // Every static back to what a fresh start of the program gives (no instance, nothing
    // pending).
    static void ResetStatics();
};

}  // namespace lk
