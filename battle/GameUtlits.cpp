/*
 * Remembers which levels were won, so that a repeated win can be told from a first one.
 * ConnectToLanguageService sets a callback that loads the stored list; it has to be set before the
 * language service is created. ConitLevelValue then searches that list and extends it. Asking
 * about a new level also records it, so a second call for the same level returns true.
 */
#include "battle/GameUtlits.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "services/LanguageManager.h"

namespace lk {

void GameUtlits::Awake() {
    DontDestroyOnLoad(gameObject());
}

void GameUtlits::GetListData() {
    LevelData = GameDataManager::GetListString(kLevelDataKey);
}

bool GameUtlits::ConitLevelValue() {
    // Card and difficulty are part of the key, so the same level won at another difficulty counts
    // as a first win.
    const std::string record =
        LevelRecord(ModeDetails::currentCardOpen, ModeDetails::difficultySelected,
                    ModeDetails::mainLevel, ModeDetails::subLevel);
    if (std::find(LevelData.begin(), LevelData.end(), record) != LevelData.end()) return true;
    LevelData.push_back(record);
    // The list in memory still counts the win; only the next run of the program would pay it
    // in full once more.
    if (!GameDataManager::SetListString(kLevelDataKey, LevelData)) {
        Debug::LogError("GameUtlits: the won level " + record + " could not be stored");
    }
    return false;
}

std::string GameUtlits::LevelRecord(int card, int difficulty, int mainLevel, int subLevel) {
    return std::to_string(card) + "/" + std::to_string(difficulty) + "/" +
           std::to_string(mainLevel) + "/" + std::to_string(subLevel);
}

void GameUtlits::ConnectToLanguageService() {
    // Only stores the callback; the singleton is not touched until the service runs it.
    LanguageManager::onCreated = [] { _instance().GetListData(); };
}

void GameUtlits::ResetStatics() {
    EXPGained = 0;
    CashGained = 0;
    SingletonMono<GameUtlits>::ResetStatics();
}

}  // namespace lk
