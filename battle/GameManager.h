#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/EndlessRules.h"
#include "battle/EndlessWaves.h"
#include "data/Monster.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

namespace lk {

class Animator;
class AnimatedIcon;
class AudioSource;
class CanvasGroup;
class GridLayoutGroup;
class Image;
class MonsterController;
class PlayerAttack;
class ProgressBar;
class RectTransform;
class Slider;
class Text;
class Tower;
class Transform;
class TurretSpawn;
class Tutorial;

// The battle scene's director: sets the battle up, counts down to each wave, spawns it, keeps
// the book of monsters seen and gun parts found, and counts the kills that end a wave and, after
// the last one, the level. The same object runs the HUD and the results screen.
//
// The scene builder sets every field marked "scene"; the rest is the director's own state.
class GameManager : public Behaviour<GameManager> {
  public:
    static constexpr int kGunPartKinds = 14;
    static constexpr int kGachaDraws = 26;
    // The strip shows at most this many wave icons; later waves shift it left.
    static constexpr int kIconSlots = 5;
    // Wave icon slot: the child holding the wave's monster picture.
    static constexpr int kIconPictureChild = 4;

    static inline Ref<GameManager> instance;

    Ref<GameObject> ropeParticle;  // scene: rope effect template (its sound volume is set here)
    // Scene: pictures and effect templates of the three status effects on monsters.
    std::string poisonIcon, freezeIcon, instantDeathIcon;
    Ref<GameObject> poisonParticle, freezeParticle, deathParticle;

    Vector3 capturePoint;
    std::vector<Vector3> spawnPoints;
    int waveCount = 1;
    int monsterDifficultyMul = 1;     // extra monsters per wave and kill-reward factor
    int currentWave = 0;              // waves started so far
    int monsterCount = 0;             // monsters in the current wave
    int currentMonsterCount = 0;      // of those, not yet killed
    float timeUntilNextWave = 10.0f;  // scene: seconds of game time before each wave
    float timer = 0.0f;
    bool STOP = true;  // the countdown is halted
    int EXPGained = 0;
    int CashGained = 0;
    // Scene: icon slots, each with its kill ring (ProgressBar) and the picture child (Image).
    std::vector<Ref<GameObject>> waveIcons;
    Ref<ProgressBar> progressBar;  // scene: the wave timeline under the icons
    // Scene: the kinds the level table indexes (at least 24), the run's shared data assets.
    std::vector<std::shared_ptr<Monster>> monsters;
    float spawnTimeInterval = 1.0f;  // scene: game seconds between two spawns of a wave
    // Scene: banner for a new kind; plays a clip (Animator) and hides again.
    Ref<GameObject> monsterDiscoveredPopup;
    std::array<int, kGunPartKinds> gunPartsDiscovered{};
    // Part kind of each of 26 equally likely draws: kinds 0-3 come at 3/26, 4-7 at 2/26, 8-13 at
    // 1/26.
    std::array<int, kGachaDraws> gachaProbability{0, 0, 0, 1, 1, 1, 2, 2, 2, 3,  3,  3,  4,
                                                  4, 5, 5, 6, 6, 7, 7, 8, 9, 10, 11, 12, 13};

    // HUD and pause (scene).
    Ref<RectTransform> optionsBar;
    bool barOut = false;
    Ref<Text> timeScaleMultiplier;
    Ref<CanvasGroup> pauseMenu;
    Ref<CanvasGroup> VideoMenu;
    Ref<Animator> pauseMenuAnimator;  // taken from pauseMenu at start
    Ref<AnimatedIcon> iconHandler;
    bool menuOpen = false;
    bool optionExt = false;
    Ref<Slider> musicManager, sfxManager;
    Ref<CanvasGroup> blur;
    Ref<PlayerAttack> playerAttack;
    Ref<TurretSpawn> turretSpawn;

    // Results screen (scene).
    Ref<CanvasGroup> endScreen;
    Ref<Image> currentHealth;
    Ref<Text> titleText, healthText;
    Ref<GameObject> skull1, skull2, skull3;
    Ref<Text> cashText, expText, gunPartsText;
    Ref<CanvasGroup> canvButton;
    Ref<Tower> tower;  // found at start
    Ref<CanvasGroup> coinObj, optionObj, pauseButtonObj;
    Ref<RectTransform> stagesObj;  // the wave icon strip
    Ref<GameObject> continueButton;
    Ref<GameObject> gunPartIcon;
    Ref<GridLayoutGroup> VirGrid;
    Ref<Tutorial> tutorialManager;

    int currentLevel = 1;             // 1 to 50 within the card
    std::vector<int> monsterToSpawn;  // the wave plan: monster kind per wave
    bool VICTORY = false;
    Ref<Text> OptoinsText;  // scene: tip line of the options bar
    bool jiesuan = false;   // the results are being settled; later kills no longer count
    Ref<GameObject> videoGame;

    // The tower's hit points as last reported by the tower: the results read them after the
    // tower's object is gone.
    struct TowerReading {
        float hitPoints = 0.0f;
        float currentHP = 0.0f;
    };
    TowerReading towerReading;

    // The endless battle (chosen in level selection, ModeDetails::endless): level 5-10's map
    // and multiplier, its waves from EndlessWaves without end; the results count the waves
    // survived. Off, nothing here is used.
    static constexpr int kEndlessWaveCount = 1'000'000;  // a plan that never runs out
    EndlessRules endlessRules;                           // scene
    bool endless = false;                                // taken from ModeDetails at start
    std::optional<EndlessWaves> endlessWaves;
    int bestWave = 0;        // results: the card's best endless wave, this battle's included
    Ref<Text> bestWaveText;  // scene: the results' line for it, shown in endless only
    // Waves whose last monster is dead.
    int WavesSurvived() const;
    // Factor on the hit points and attack damage of wave w's monsters (1 but in endless).
    float MonsterStrength(int wave) const;

    // Results state, made when the results routine settles the battle.
    float currentHP = 0.0f;
    float totalHP = 0.0f;
    Ref<AudioSource> endScreenAudioSource;  // the results screen's gauge sound
    float perc = 0.0f;                      // currentHP / totalHP, 0 to 1
    int totalGunPartsDiscovered = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // A dying monster calls these, in this order (the draw only from player level 50).
    void ReduceMonsterCount();
    void DiscoverGunPart();
    void AddToSeenMonsters(int index);
    // The turret coverage tip, for the first monster (id 0) of each wave.
    void GameTips(int id, const MonsterController& cl);
    // Starts the spawn routine of the next wave; the countdown calls it.
    void GenerateMonsterWave();
    // Calling the next wave early (a HUD button): only while the countdown to it runs, not
    // during the tutorial or the results.
    bool CanCallNextWave() const;
    // The battle gold the early call pays now: whole seconds saved of the countdown times the
    // rate, rounded down.
    int EarlyCallBonus(int goldPerSecond) const;
    // Starts the next wave now, as the countdown's end would, and pays the bonus; false (and
    // nothing changes) when it cannot be called.
    bool CallNextWave(int goldPerSecond);
    // The tower fell.
    void GameOver();
    // The results routine, started right after jiesuan was set.
    Routine LevelCompleted();

    // HUD.
    void ManageUIView(bool turnOn, float delay);
    void UpdateAllAudioSources();
    void OptionsUITips(std::string_view ts);
    void PauseGame();
    // Screen buttons: the speed button (x0 -> x1 -> x2 -> x3 -> x1), the pause menu and its four
    // buttons (1 close, 2 options section, 3 restart, 4 menu), the options bar's handle.
    void PlayOrSpeedUpGame();
    void PauseMenuToggle();
    void PauseMenuOptions(int index);
    void MoveInOut();
    // Also on the results screen: replays the level just played.
    void RestartLevel();
    // Results buttons.
    void LoadNextLevel();
    void LoadMenu();
    // Rewarded-video offers (GameManagerVideo.cpp): the video panel, and the results' bonus.
    void OpenUIVideo();
    void ExitUIVideo();
    void VideoLianDown();

    // The wave plan of a level row: each entry twice on hard difficulty, the special wave at
    // the end of a row whose level is a multiple of 3 only once.
    static std::vector<int> WavePlan(std::span<const int> row, int currentLevel, bool hard);
    // round(currentLevel / 3) + 4 x difficulty + 2 x card + 4.
    static int DifficultyMul(int currentLevel, int difficultySelected, int currentCardOpen);
    struct KillReward {
        int exp = 0;
        int cash = 0;
    };
    static KillReward KillRewardFor(int monsterDifficultyMul);
    // The last wave of a level whose number is a multiple of 3.
    bool IsSpecialWave(int wave) const;
    // Monsters wave w (from 1) brings.
    int MonstersInWave(int wave) const;
    // Waves whose picture the strip shows already: the ones fought and the next one.
    int WavesRevealed() const;

    // The battle's final rewards: the difficulty factor applied (rounded half to even), then
    // halved (truncated) on a defeat or a repeated win.
    struct Winnings {
        int exp = 0;
        int cash = 0;
    };
    static Winnings FinalRewards(int exp, int cash, int difficultySelected, int currentCardOpen,
                                 bool halve);
    // Rating marks for the tower's health share: 3 from 0.66, 2 from 0.33, else 1.
    static int MarkCount(float perc);
    // The gauge runs 0.5 s at full health up to 2 s for a fallen tower.
    static float GaugeSeconds(float perc);
    // The level in ModeDetails one step on (10 -> next main level's 1) or back (1 -> previous
    // main level's 10).
    static void StepLevelOn();
    static void StepLevelBack();
    // "Level 1-1" in the chosen language: the "{0}" of the "LevelTitle" text gets "main-sub".
    static std::string LevelTitle(int mainLevel, int subLevel);

    static void ResetStatics() { instance.Reset(); }

  private:
    void ShowTitlePopup() const;
    void BuildWavePlan();
    void BuildEndlessPlan();
    // Endless: the plan holds the kinds up to wave `waves`.
    void PlanEndlessUpTo(int waves);
    void ShowEndlessResult();
    void FindMarkers();
    void SetupWaveIcons();
    void ShowNextWaveIcon();
    void ShiftIconStrip();
    Routine SpawnWave();
    MonsterController* SpawnMonster(int kind);
    Routine HideDiscoveryBanner(float seconds);
    Routine HideTipLine();
    // Results, after the settling wait.
    void SettleRewards(bool defeat);
    void BookGunParts();
    void ShowTitle(bool defeat);
    void AdvanceCard();
    void ShowEndScreen();
    void RunGauge();
    void RunMarksAndCounters();
    void ShowMark(int mark, int marks, float seconds);
    void ShowButtons(bool shown);
    void LoadScene(bool battle);
    ProgressBar* KillRing(int slot) const;
    Image* SlotPicture(int slot) const;
    std::string IconOf(int kind) const;
    bool KindIsValid(int kind) const;

    RoutineHandle tipRoutine_;
};

}  // namespace lk
