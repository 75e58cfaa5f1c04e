/*
 * Sets up a battle and runs the countdown that starts its waves. Awake claims the shared instance,
 * and Start and Update return early for any other object. Start builds the wave plan first,
 * because the difficulty factor and the wave icons depend on it, and then lets the countdown run.
 * Update counts the timer down, halts itself through STOP and hands over to GenerateMonsterWave.
 * OnDisable stores the slider volumes for the next scene.
 */
#include "battle/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/Tower.h"
#include "data/LevelData.h"
#include "data/PlayerSettings.h"
#include "data/TextIds.h"
#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "services/LanguageManager.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"

namespace lk {

namespace {
// Text ids of the card names in the title popup, by card.
}  // namespace

// On hard, each kind is pushed twice in a row, so the order of the row is kept. At level 3 a row
// of 4, 7, 9 becomes 4, 4, 7, 7, 9, while at level 4 the same row gives six waves. An empty row
// gives an empty plan.
std::vector<int> GameManager::WavePlan(std::span<const int> row, int currentLevel, bool hard) {
    if (!hard) return {row.begin(), row.end()};
    const bool special = currentLevel % 3 == 0;
    std::vector<int> plan;
    plan.reserve(row.size() * 2);
    for (std::size_t i = 0; i < row.size(); ++i) {
        plan.push_back(row[i]);
        // The special wave closes the level once, even on hard.
        if (!(special && i + 1 == row.size())) plan.push_back(row[i]);
    }
    return plan;
}

// The quotient goes to the nearest whole number under the default rounding mode: level 4 gives 1
// and level 5 gives 2. Level 50 at difficulty 2 on card 1 gives 17 + 8 + 2 + 4 = 31.
int GameManager::DifficultyMul(int currentLevel, int difficultySelected, int currentCardOpen) {
    const int third = static_cast<int>(std::nearbyint(static_cast<double>(currentLevel) / 3.0));
    return third + 4 * difficultySelected + 2 * currentCardOpen + 4;
}

// Reads waveCount and currentLevel, so the answer holds only once the wave plan is built.
bool GameManager::IsSpecialWave(int wave) const {
    return wave == waveCount && currentLevel % 3 == 0;
}

void GameManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameManager::Start() {
    if (instance.get() != this) return;  // a second director, on its way out
    ShowTitlePopup();
    // Must come before DifficultyMul, which reads the currentLevel set here.
    BuildWavePlan();
    if (OptoinsText) OptoinsText->gameObject().SetActive(false);
    monsterDifficultyMul =
        DifficultyMul(currentLevel, ModeDetails::difficultySelected, ModeDetails::currentCardOpen);
    SetupWaveIcons();
    // The first wave gets a full countdown too; the timer is filled before STOP is cleared below.
    timer = timeUntilNextWave;
    FindMarkers();
    STOP = false;
    currentWave = 0;
    gunPartsDiscovered.fill(0);
    if (pauseMenu) pauseMenuAnimator = pauseMenu->GetComponent<Animator>();
    tower = FindObjectOfType<Tower>();
    if (tower) {
        tower->gameManager = this;
        // The tower may start after us; until it has, it stands at full health.
        towerReading = {tower->hitPoints,
                        tower->currentHP > 0.0f ? tower->currentHP : tower->hitPoints};
    } else {
        Debug::LogError("GameManager: the battle has no tower");
    }
    ManageUIView(true, 0.0f);
    UpdateAllAudioSources();
    if (Tutorial::tutorialOn && tutorialManager) tutorialManager->PlayGameTutorial(1);
}

// With a text of "Level {0}", main level 1 and sub level 2 give "Level 1-2". If the text is
// missing, the fallback is the bare slot, which leaves "1-2".
std::string GameManager::LevelTitle(int mainLevel, int subLevel) {
    const std::string number = std::to_string(mainLevel) + "-" + std::to_string(subLevel);
    std::string title = LanguageManager::TextOr("LevelTitle", "{0}");
    const auto slot = title.find("{0}");
    // A table whose title lost its slot still names the level rather than hiding it.
    if (slot == std::string::npos) return title + " " + number;
    return title.replace(slot, 3, number);
}

void GameManager::ShowTitlePopup() const {
    std::string text;
    const int card = ModeDetails::currentCardOpen;
    // A card number outside the name table adds no name, and the popup then shows the level alone.
    if (card >= 0 && card < static_cast<int>(std::size(TextIds::kCardName))) {
        if (const auto title = LanguageManager::Find(TextIds::kCardName[card])) {
            text = std::string(*title) + "     ";
        } else {
            Debug::LogError("GameManager: the text table lacks the card title id " +
                            std::string(TextIds::kCardName[card]));
        }
    }
    text += ModeDetails::endless ? LanguageManager::TextOr("Endless", "Endless")
                                 : LevelTitle(ModeDetails::mainLevel, ModeDetails::subLevel);
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(text, true);
}

void GameManager::BuildWavePlan() {
    endless = ModeDetails::endless;
    if (endless) {
        BuildEndlessPlan();
        return;
    }
    // Ten levels to a main level, counted from 1: level 2-3 becomes 3 + 20 - 10 = 13.
    currentLevel = ModeDetails::subLevel + ModeDetails::mainLevel * 10 - 10;
    auto row = LevelData::RowIndex(ModeDetails::mainLevel, ModeDetails::subLevel);
    if (!row) {
        Debug::LogError("GameManager: level " + std::to_string(ModeDetails::mainLevel) + "-" +
                        std::to_string(ModeDetails::subLevel) +
                        " is not on the card; playing level 1-1");
        currentLevel = 1;
        row = 0;
    }
    // Difficulty 2 is hard, the one setting that doubles the waves.
    monsterToSpawn =
        WavePlan(LevelData::level[*row], currentLevel, ModeDetails::difficultySelected == 2);
    waveCount = static_cast<int>(monsterToSpawn.size());
    // A bad kind is reported but stays in the plan, so waveCount still matches the plan's size;
    // code that looks a kind up must check it with KindIsValid.
    for (const int kind : monsterToSpawn) {
        if (!KindIsValid(kind)) {
            Debug::LogError("GameManager: the wave plan names monster kind " +
                            std::to_string(kind) + " but the battle has " +
                            std::to_string(monsters.size()) + " kinds");
        }
    }
}

void GameManager::FindMarkers() {
    if (GameObject* capture = GameObject::FindWithTag("Capture")) {
        capturePoint = capture->transform().position();
    } else {
        Debug::LogError("GameManager: no object tagged \"Capture\"; monsters walk to the origin");
    }
    // Emptied first, so that a second call replaces the points instead of doubling them.
    spawnPoints.clear();
    for (GameObject* spawn : GameObject::FindGameObjectsWithTag("Spawn")) {
        spawnPoints.push_back(spawn->transform().position());
    }
    if (spawnPoints.empty()) Debug::LogError("GameManager: no object tagged \"Spawn\"");
}

void GameManager::Update() {
    // No wave starts while the tutorial runs.
    if (STOP || Tutorial::tutorialOn || instance.get() != this) return;
    timer -= Time::deltaTime;
    if (timer > 0.0f) return;
    // The order matters: STOP keeps Update from counting on into the wave just started, and the
    // timer is refilled now so that the next countdown starts full once STOP is cleared.
    // CallNextWave goes through the same steps, so a change here belongs there as well.
    STOP = true;
    if (progressBar) progressBar->speed = 0.0f;
    timer = timeUntilNextWave;
    GenerateMonsterWave();
}

void GameManager::OnDisable() {
    // The volumes live in PlayerSettings between scenes; the sliders only show them.
    if (musicManager) PlayerSettings::music = musicManager->value();
    if (sfxManager) PlayerSettings::sfx = sfxManager->value();
    // Leaving the battle ends the tutorial wherever it stood.
    Tutorial::tutorialOn = false;
}

// Plan entries index monsters directly, so 24 kinds allow 0 to 23.
bool GameManager::KindIsValid(int kind) const {
    return kind >= 0 && kind < static_cast<int>(monsters.size());
}

// An invalid kind yields an empty name instead of an out-of-range read. A valid one needs a
// non-null entry in monsters.
std::string GameManager::IconOf(int kind) const {
    return KindIsValid(kind) ? monsters[static_cast<std::size_t>(kind)]->icon : std::string();
}

}  // namespace lk
