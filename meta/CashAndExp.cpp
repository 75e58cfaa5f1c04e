/*
 * Turns pending winnings into cash, experience and levels, and animates the labels and the bar
 * towards the result. SetupExpAndLvl computes the final values first, then ChangeInCashAmount
 * saves, and only then does the bar start. The animation therefore only catches up with playerLVL,
 * while shownLevel_ holds the level currently on the label. Cash and bar each have one tween,
 * cancelled before its replacement starts.
 */
#include "meta/CashAndExp.h"

#include <cmath>
#include <string>
#include <utility>

#include "battle/GameUtlits.h"
#include "meta/MainMenu.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/UtlisManager.h"

namespace lk {

namespace {
constexpr float kCashCountSeconds = 1.0f;
}  // namespace

void CashAndExp::AddCashAndEXP(bool reset, int cash, int exp) {
    if (reset) {
        GameUtlits::CashGained = 0;
        GameUtlits::EXPGained = 0;
        return;
    }
    GameUtlits::CashGained += cash;
    GameUtlits::EXPGained += exp;
}

void CashAndExp::Start() {
    if (mainMenu) mainMenu->InitializeShop();
    if (cashAmount) cashAmount->text = std::to_string(playerCash);
    // The menu's start has loaded the quotas by now (the day clock starts with it).
    ShowShopVideosLeft(UtlisManager::_instance().GetVideoNumInt(VideoEumType::shopVideo));
}

void CashAndExp::ChangeInCashAmount(int amount) {
    const int from = playerCash;
    playerCash = from + amount;
    if (mainMenu) {
        mainMenu->SaveInfo();
    } else {
        Debug::LogError("CashAndExp: no MainMenu set; the cash change is not saved");
    }
    // The label counts from the old amount to the new one; a newer change takes over.
    Tween::Cancel(cashTween_);
    // The tween holds its own reference to the label and checks it at each update.
    const Ref<Text> label = cashAmount;
    cashTween_ = Tween::Value(*this, static_cast<float>(from), static_cast<float>(playerCash),
                              kCashCountSeconds,
                              [label](float shown) {
                                  if (label) label->text = std::to_string(Mathf::RoundToInt(shown));
                              })
                     .SetEase(Ease::Linear);
}

// At level 1 with a multiplier of 100, 250 experience pays 100 for level 2 and leaves 150. Level 2
// needs 200, so the loop stops with one level gained and the bar at 0.75.
void CashAndExp::SetupExpAndLvl() {
    playerEXP += GameUtlits::EXPGained;
    ShowLevel(playerLVL);
    int ups = 0;
    int need = playerLVL * EXPMultiplier;
    if (need <= 0) {
        // A level that needs nothing would level up for ever.
        Debug::LogError("CashAndExp: EXPMultiplier " + std::to_string(EXPMultiplier) +
                        " at level " + std::to_string(playerLVL) +
                        " needs no experience; no level-up applied");
    } else {
        while (playerEXP >= need) {
            playerEXP -= need;
            ++playerLVL;
            ++ups;
            need = playerLVL * EXPMultiplier;
        }
    }
    const float percent =
        need > 0 ? static_cast<float>(playerEXP) / static_cast<float>(need) : 0.0f;
    // Called even when no cash was won, because its save comes after the new level and experience
    // are set.
    ChangeInCashAmount(GameUtlits::CashGained);
    AnimateBar(ups, percent);
    // Emptied once applied, or the next menu start would add the same winnings again.
    GameUtlits::CashGained = 0;
    GameUtlits::EXPGained = 0;
}

void CashAndExp::ShowLevel(int level) {
    shownLevel_ = level;
    if (lvlText) lvlText->text = std::to_string(level);
}

// The first fill starts from the bar's present position, later ones from empty. Going from level 1
// to 4, this fill ends with the label at 2, then RepeatFullBars runs two full bars for 3 and 4
// before the final share.
void CashAndExp::AnimateBar(int ups, float percent) {
    const float start = EXPBar ? EXPBar->fillAmount : 0.0f;
    if (ups == 0) {
        FillBarAtOneBarPerSecond(start, percent, nullptr);
        return;
    }
    const Ref<CashAndExp> self(this);
    FillBarAtOneBarPerSecond(start, 1.0f, [self, ups, percent] {
        if (!self) return;
        if (ups == 1) {
            self->ShowLevel(self->playerLVL);
            self->FillBarAtOneBarPerSecond(0.0f, percent, nullptr);
            return;
        }
        self->ShowLevel(self->shownLevel_ + 1);
        self->RepeatFullBars(ups - 1, percent);
    });
}

// One full bar per level still to show, each bumping the label as it reaches the top; then the
// label settles on the level reached and the bar on the share towards the next.
void CashAndExp::RepeatFullBars(int left, float percent) {
    if (left == 0) {
        ShowLevel(playerLVL);
        FillBarAtOneBarPerSecond(0.0f, percent, nullptr);
        return;
    }
    const Ref<CashAndExp> self(this);
    FillBarAtOneBarPerSecond(0.0f, 1.0f, [self, left, percent] {
        if (!self) return;
        self->ShowLevel(self->shownLevel_ + 1);
        self->RepeatFullBars(left - 1, percent);
    });
}

// The duration equals the distance, so 0.25 to 1 takes 0.75 seconds. Without a bar the tween still
// runs, so `then` can still move the level label on.
void CashAndExp::FillBarAtOneBarPerSecond(float from, float to, std::function<void()> then) {
    const Ref<Image> bar = EXPBar;
    if (bar) bar->SetFillAmount(from);
    Tween::Cancel(barTween_);
    barTween_ = Tween::Value(*this, from, to, std::fabs(to - from),
                             [bar](float fill) {
                                 if (bar) bar->SetFillAmount(fill);
                             })
                    .SetEase(Ease::Linear)
                    .OnComplete(std::move(then));
}

}  // namespace lk
