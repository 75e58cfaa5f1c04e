// The pause side of the HUD: game speed, the pause menu with its options section, the volume
// sliders, the options bar, and the level changes the menu and the results buttons ask for.
#include <string>

#include "battle/GameManager.h"
#include "data/PlayerSettings.h"
#include "meta/ModeDetails.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/AnimatedIcon.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"

namespace lk {

namespace {
constexpr float kMenuFadeSeconds = 0.3f;
constexpr float kBarSlideSeconds = 0.5f;
constexpr float kBarInY = 125.0f;
constexpr float kBarOutY = 820.0f;
// Must equal the constant of the same name in the results code: StepLevelBack undoes the step
// AdvanceCard made, so both have to roll over at the same sub-level.
constexpr int kLastSubLevel = 10;

void PlaySound(int index) {
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
}

// Menu fades run on real time: the game behind them is frozen.
void FadeGroup(CanvasGroup& group, float to) {
    // The tween holds a Ref rather than the plain reference, so a step that comes after the group
    // is gone does nothing.
    const Ref<CanvasGroup> faded(&group);
    Tween::Property(
        group, [faded] { return faded ? faded->alpha : 0.0f; },
        [faded](float a) {
            if (faded) faded->alpha = a;
        },
        to, kMenuFadeSeconds)
        .SetIgnoreTimeScale();
}

// A fade changes only alpha. Input is switched here at once, so a menu that is fading out no
// longer takes clicks.
void SetGroup(CanvasGroup* group, bool on) {
    if (group == nullptr) return;
    group->interactable = on;
    group->blocksRaycasts = on;
}
}  // namespace

// The buttons stay hidden until RunMarksAndCounters shows them at the end of the results.
void GameManager::OnEnable() {
    ShowButtons(false);
    if (musicManager) musicManager->SetValue(PlayerSettings::music);
    if (sfxManager) sfxManager->SetValue(PlayerSettings::sfx);
}

void GameManager::PauseGame() {
    Time::timeScale = 0.0f;
    if (timeScaleMultiplier) timeScaleMultiplier->text = "x0";
}

// Steps the speed round the cycle 1, 2, 3, 1; a paused game goes to 1. PauseMenuToggle and
// ExitUIVideo use that last case to resume, so they rely on the game being paused when they call
// it.
void GameManager::PlayOrSpeedUpGame() {
    float next = 0.0f;
    // Comparing floats exactly works here because the speeds are small whole numbers, assigned and
    // never calculated.
    if (Time::timeScale == 0.0f || Time::timeScale == 3.0f) {
        next = 1.0f;
    } else if (Time::timeScale == 1.0f) {
        next = 2.0f;
    } else if (Time::timeScale == 2.0f) {
        next = 3.0f;
    } else {
        return;  // a speed set elsewhere is left alone
    }
    Time::timeScale = next;
    if (timeScaleMultiplier)
        timeScaleMultiplier->text = "x" + std::to_string(static_cast<int>(next));
}

// Both branches read the old menuOpen, which is flipped only at the end. The blur is shared with
// the video panel and the results screen.
void GameManager::PauseMenuToggle() {
    if (!menuOpen) {
        if (pauseMenu) {
            FadeGroup(*pauseMenu, 1.0f);
            SetGroup(pauseMenu.get(), true);
        }
        if (blur) {
            blur->alpha = 1.0f;
            blur->blocksRaycasts = true;
        }
        PauseGame();
    } else {
        if (pauseMenu) {
            FadeGroup(*pauseMenu, 0.0f);
            SetGroup(pauseMenu.get(), false);
        }
        if (blur) {
            blur->alpha = 0.0f;
            blur->blocksRaycasts = false;
        }
        // From the pause this resumes at x1, whatever speed ran before.
        PlayOrSpeedUpGame();
        // Folds the options section away, so that the menu opens next time with it closed and
        // optionExt still agrees with the animator.
        if (optionExt) {
            if (pauseMenuAnimator) pauseMenuAnimator->Play("Off");
            optionExt = false;
        }
        UpdateAllAudioSources();
    }
    menuOpen = !menuOpen;
}

// The index names the button pressed: 1 closes or opens the menu, 2 the options section, 3
// restarts the level and 4 leaves for the main menu. Other values do nothing.
void GameManager::PauseMenuOptions(int index) {
    switch (index) {
        case 1:
            PauseMenuToggle();
            if (iconHandler) iconHandler->ClickAnimation();
            break;
        case 2:
            // Sound and animation are both chosen from the state before the flip below.
            PlaySound(optionExt ? REVERSE_WINDOW : WINDOW_BTN);
            if (pauseMenuAnimator) pauseMenuAnimator->Play(optionExt ? "Off" : "On");
            optionExt = !optionExt;
            break;
        case 3:
            RestartLevel();
            break;
        case 4:
            LoadScene(false);
            break;
        default:
            break;
    }
}

void GameManager::MoveInOut() {
    RectTransform* bar = optionsBar.get();
    const float target = barOut ? kBarInY : kBarOutY;
    PlaySound(barOut ? TWEEN_CLOSE_TURRET : TWEEN_OPEN_TURRET);
    if (bar != nullptr) {
        // Only y is animated, so x is taken once and written back with each step. The slide starts
        // from the bar's current y, so a call in the middle of a slide turns it round without a
        // jump. It ignores the time scale in order to work during a pause.
        const float x = bar->anchoredPosition.x;
        const Ref<RectTransform> slid = optionsBar;
        Tween::Value(*bar, bar->anchoredPosition.y, target, kBarSlideSeconds, [slid, x](float y) {
            if (slid) slid->anchoredPosition = {x, y};
        }).SetIgnoreTimeScale();
    }
    barOut = !barOut;
}

// Moves the choice one level on, with the sub-level running from 1 to 10: 2-7 becomes 2-8, and
// 2-10 becomes 3-1.
void GameManager::StepLevelOn() {
    if (ModeDetails::subLevel >= kLastSubLevel) {
        ++ModeDetails::mainLevel;
        ModeDetails::subLevel = 1;
    } else {
        ++ModeDetails::subLevel;
    }
}

// The reverse of StepLevelOn: 3-1 becomes 2-10. The furthest level reached is left as it is.
void GameManager::StepLevelBack() {
    if (ModeDetails::subLevel <= 1) {
        --ModeDetails::mainLevel;
        ModeDetails::subLevel = kLastSubLevel;
    } else {
        --ModeDetails::subLevel;
    }
}

void GameManager::RestartLevel() {
    // The results already moved the choice on to the next level; the restart replays this one.
    if (ModeDetails::changeLevel && VICTORY) {
        StepLevelBack();
        // With the flag cleared, LoadNextLevel knows that it has to make the step itself. After a
        // win at 2-10 the choice stood at 3-1, and it is now back at 2-10.
        ModeDetails::changeLevel = false;
    }
    LoadScene(true);
}

void GameManager::LoadNextLevel() {
    // When AdvanceCard has already moved the choice, a second step would skip a level. After a
    // replay of a level below the furthest one nothing has moved yet, so the step is made here.
    if (!ModeDetails::changeLevel) StepLevelOn();
    LoadScene(true);
}

void GameManager::LoadMenu() {
    LoadScene(false);
}

void GameManager::LoadScene(bool battle) {
    // The time scale is global and may be 0 from the pause menu; without the reset the next scene
    // would start frozen.
    Time::timeScale = 1.0f;
    if (SFX::instance) SFX::instance->ReduceMusicOverTime(1.0f, 0.0f);
    if (!LoadingScript::instance) {
        Debug::LogError("GameManager: no scene loader, the battle stays");
        return;
    }
    if (battle) {
        LoadingScript::instance->LoadGame();
    } else {
        LoadingScript::instance->LoadMenu();
    }
}

}  // namespace lk
