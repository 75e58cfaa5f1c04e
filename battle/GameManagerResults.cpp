// The settlement of a battle: final rewards, gun parts, the card's progress and the results
// screen with its gauge, marks and counters.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "data/TextIds.h"
#include "defences/TurretSpawn.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LanguageManager.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {
constexpr float kHudOutDelay = 1.0f;
constexpr float kSettleSeconds = 3.0f;
constexpr float kScreenFadeSeconds = 0.3f;
constexpr float kCounterSeconds = 1.0f;
// The fill amount that stands for full health, so half health is drawn as 0.21.
constexpr float kGaugeFullFill = 0.42f;
constexpr int kGunPartsFromLevel = 50;
constexpr int kLastMainLevel = 5;
constexpr int kLastSubLevel = 10;

int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}
// The half is cut towards zero, so 75 gives 37.
int Halve(int value) {
    return static_cast<int>(std::trunc(static_cast<float>(value) * 0.5f));
}
std::string Decimal(float value) {
    return std::to_string(RoundHalfEven(value));
}
// A counter from 0 up to `to` over a second, written into the label.
TweenBuilder CountUp(const Object& owner, int to, const Ref<Text>& label) {
    return Tween::Value(owner, 0.0f, static_cast<float>(to), kCounterSeconds,
                        [label](float n) {
                            if (label) label->text = Decimal(n);
                        })
        .SetEase(Ease::Linear);
}
}  // namespace

// Each difficulty step adds 0.5 to the multiplier and each card 0.25. With 50 experience, 13 cash,
// difficulty 1 and card 1, m is 1.75: 87.5 rounds to 88 and 22.75 to 23. Halving comes after the
// rounding and gives 44 and 11.
GameManager::Winnings GameManager::FinalRewards(int exp, int cash, int difficultySelected,
                                                int currentCardOpen, bool halve) {
    const float m = 1.0f + 0.5f * static_cast<float>(difficultySelected) +
                    0.25f * static_cast<float>(currentCardOpen);
    Winnings w{RoundHalfEven(m * static_cast<float>(exp)),
               RoundHalfEven(m * static_cast<float>(cash))};
    if (halve) w = {Halve(w.exp), Halve(w.cash)};
    return w;
}

// The result is never below 1, so a lost battle with perc 0 still shows one mark; 0.5 gives two.
int GameManager::MarkCount(float perc) {
    if (perc >= 0.66f) return 3;
    if (perc >= 0.33f) return 2;
    return 1;
}

// The more health was lost, the longer the gauge runs: 0.5 seconds at full health, 1.25 at half
// and 2 at none.
float GameManager::GaugeSeconds(float perc) {
    return 0.5f + (1.0f - perc) * 1.5f;
}

// The one settlement for both endings. ReduceMonsterCount and GameOver start it without saying who
// won; the outcome is read from the tower's health after the wait. Callers set jiesuan before
// starting it, because a second run would pay the rewards again.
Routine GameManager::LevelCompleted() {
    Time::timeScale = 1.0f;
    // A ring or turret panel left open would stay on the map while the HUD fades.
    if (turretSpawn) turretSpawn->TurnOffTurretUI();
    ManageUIView(false, kHudOutDelay);
    if (SFX::instance) SFX::instance->ReduceMusicOverTime(2.0f, 0.1f);
    co_await WaitForSecondsRealtime(kSettleSeconds);

    // The tower's object may be gone by now; its last reading is not.
    const bool defeat = towerReading.currentHP <= 0.0f;
    // Must run before ShowTitle: a victory there may move ModeDetails on to the next level, and
    // the lookup of won levels would then check and record the wrong one.
    SettleRewards(defeat);
    BookGunParts();
    // ShowEndScreen and RunGauge work from these two values, so they are set before the screen is
    // shown.
    totalHP = towerReading.hitPoints;
    currentHP = towerReading.currentHP;
    ShowTitle(defeat);
    if (endless) ShowEndlessResult();
    ShowEndScreen();
}

void GameManager::SettleRewards(bool defeat) {
    // Only a victory is looked up (and so recorded): a defeat never marks a level won.
    const bool halve = defeat || GameUtlits::_instance().ConitLevelValue();
    const Winnings w = FinalRewards(EXPGained, CashGained, ModeDetails::difficultySelected,
                                    ModeDetails::currentCardOpen, halve);
    // The battle's running totals are replaced by the final amounts. The counters on the results
    // screen and the video reward read them from here on.
    EXPGained = w.exp;
    CashGained = w.cash;
    // Cash comes before experience in this call, the other way round from FinalRewards. Both are
    // ints, so a swap would compile.
    CashAndExp::AddCashAndEXP(false, CashGained, EXPGained);
    Debug::Log("GameManager: battle settled, " + std::to_string(EXPGained) + " experience, " +
               std::to_string(CashGained) + " cash");
}

// Below the required player level the parts found are neither added to the profile nor counted,
// and the icon is hidden. The total is set to 0 first, so it stays 0 in that case.
void GameManager::BookGunParts() {
    totalGunPartsDiscovered = 0;
    const bool counted = ModeDetails::THEPLAYERLEVEL >= kGunPartsFromLevel;
    if (counted) {
        // The profile makes the counts at a menu start from level 50; a battle reached some
        // other way must not write past them.
        if (MainMenu::gunPartsOwned.size() < static_cast<std::size_t>(kGunPartKinds)) {
            Debug::LogWarning("GameManager: the profile had no gun-part counts; made them");
            // Counts already present are kept, and the added ones start at 0.
            MainMenu::gunPartsOwned.resize(kGunPartKinds, 0);
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(kGunPartKinds); ++i) {
            MainMenu::gunPartsOwned[i] += gunPartsDiscovered[i];
            totalGunPartsDiscovered += gunPartsDiscovered[i];
        }
    }
    // RunMarksAndCounters checks this state again before it runs the parts counter.
    if (gunPartIcon) gunPartIcon->SetActive(counted);
}

void GameManager::ShowTitle(bool defeat) {
    const std::string_view id = defeat ? TextIds::kDefeatTitle : TextIds::kVictoryTitle;
    // The text id doubles as the fallback.
    if (titleText) titleText->text = LanguageManager::TextOr(id, id);
    // RestartLevel reads this to tell whether a step to the next level may have to be undone.
    VICTORY = !defeat;
    if (VirGrid) VirGrid->constraintCount = defeat ? 3 : 2;
    if (defeat) {
        if (continueButton) continueButton->SetActive(false);
        return;
    }
    if (continueButton) continueButton->SetActive(true);
    AdvanceCard();
}

// Moves the choice on only after a win at the card's furthest level. If that level is 2-10, the
// choice and the furthest level both become 3-1. If it is 2-7 and 2-5 was won, nothing changes
// here and LoadNextLevel makes the step when it is asked to.
void GameManager::AdvanceCard() {
    if (ModeDetails::mainLevel == kLastMainLevel && ModeDetails::subLevel == kLastSubLevel) {
        if (TextPopup::instance) TextPopup::instance->GeneratePopup(TextIds::kCardCompleted, false);
        // The card is complete: there is no next level to offer.
        if (continueButton) continueButton->SetActive(false);
        return;
    }
    if (ModeDetails::mainLevel < ModeDetails::maxMainLevel ||
        ModeDetails::subLevel < ModeDetails::maxSubLevel) {
        return;  // a level below the card's furthest one
    }
    if (ModeDetails::subLevel == kLastSubLevel) {
        ++ModeDetails::mainLevel;
        ModeDetails::maxMainLevel = ModeDetails::mainLevel;
        ModeDetails::subLevel = 1;
        ModeDetails::maxSubLevel = 1;
    } else {
        ++ModeDetails::subLevel;
    }
    // Tells RestartLevel and LoadNextLevel that the step has been made.
    ModeDetails::changeLevel = true;
}

void GameManager::ShowEndScreen() {
    if (blur) {
        blur->alpha = 1.0f;
        blur->blocksRaycasts = true;
    }
    // The check avoids a division by zero when no hit points were read, and the clamp keeps
    // GaugeSeconds between 0.5 and 2 seconds.
    perc = totalHP > 0.0f ? Mathf::Clamp01(currentHP / totalHP) : 0.0f;
    endScreenAudioSource = endScreen ? endScreen->GetComponent<AudioSource>() : nullptr;
    if (endScreenAudioSource && SFX::instance && SFX::instance->audioSource) {
        endScreenAudioSource->SetVolume(SFX::instance->audioSource->volume());
    }
    // Hidden again, so the player cannot leave through them until the counters have run.
    ShowButtons(false);
    // Without a screen the gauge, marks and counters never start, but the rewards were booked
    // before this point.
    if (!endScreen) {
        Debug::LogError("GameManager: the battle has no results screen");
        return;
    }
    endScreen->interactable = true;
    endScreen->blocksRaycasts = true;
    const Ref<CanvasGroup> screen = endScreen;
    // Starts a chain in which each stage begins the next: the fade leads to the gauge, and the
    // gauge to the marks and counters.
    Tween::Property(
        *endScreen, [screen] { return screen ? screen->alpha : 0.0f; },
        [screen](float a) {
            if (screen) screen->alpha = a;
        },
        1.0f, kScreenFadeSeconds)
        .OnComplete([self = Ref<GameManager>(this)] {
            if (self) self->RunGauge();
        });
}

void GameManager::RunGauge() {
    // With no health lost the gauge does not move, so it stays silent.
    if (currentHP < totalHP && endScreenAudioSource) endScreenAudioSource->Play();
    const Ref<Image> fill = currentHealth;
    const Ref<Text> label = healthText;
    const float total = totalHP;
    // Runs from full health down to what is left. With 80 of 100 it takes 0.8 seconds and ends at
    // a fill of 0.336 and the label "80%".
    Tween::Value(*this, totalHP, currentHP, GaugeSeconds(perc),
                 [fill, label, total](float n) {
                     if (!fill || !label || total <= 0.0f) return;
                     fill->fillAmount = n / total * kGaugeFullFill;
                     label->text = Decimal(n / total * 100.0f) + "%";
                 })
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            if (endScreenAudioSource) endScreenAudioSource->Stop();
            RunMarksAndCounters();
        });
}

void GameManager::RunMarksAndCounters() {
    const int marks = MarkCount(perc);
    // Three marks at 0.3 seconds take 0.9 in all and two at 0.5 take 1.0, so the row is done at
    // about the time the one-second counters are.
    ShowMark(0, marks, marks == 3 ? 0.3f : 0.5f);
    CountUp(*this, CashGained, cashText);
    // The end of this counter is what brings the buttons back.
    CountUp(*this, EXPGained, expText).OnComplete([this] { ShowButtons(true); });
    if (ModeDetails::THEPLAYERLEVEL >= kGunPartsFromLevel && gunPartIcon &&
        gunPartIcon->activeSelf()) {
        CountUp(*this, totalGunPartsDiscovered, gunPartsText);
    }
}

// Shows the marks one after another: the end of each growth calls this again with the next index,
// until mark reaches marks. A skull that is missing from the scene is passed over without a wait,
// so the rest still appear.
void GameManager::ShowMark(int mark, int marks, float seconds) {
    if (mark >= marks) return;
    const Ref<GameObject> skulls[] = {skull1, skull2, skull3};
    GameObject* skull = skulls[mark].get();
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(PLACE_TURRET);
    if (skull == nullptr) {
        ShowMark(mark + 1, marks, seconds);
        return;
    }
    Transform& t = skull->transform();
    // The scale set in the scene is kept as the target before it is zeroed. Zeroing before the
    // object is activated keeps it from appearing at full size first.
    const Vector3 normal = t.localScale();
    t.SetLocalScale(Vector3::zero());
    skull->SetActive(true);
    Tween::Scale(t, normal, seconds)
        .OnComplete([self = Ref<GameManager>(this), mark, marks, seconds] {
            if (self) self->ShowMark(mark + 1, marks, seconds);
        });
}

void GameManager::ShowButtons(bool shown) {
    if (!canvButton) return;
    canvButton->interactable = shown;
    canvButton->alpha = shown ? 1.0f : 0.0f;
}

}  // namespace lk
