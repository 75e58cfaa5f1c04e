/*
 * Shows the menu's video offers, pays out a random cash gift through a video and works out whether
 * the daily reward is due. The gift is paid inside the first callback given to Play_Video, not at
 * the click; the second callback only plays the error sound. OpenVIdeoUI and ExitVideoUI are a
 * pair that must undo each other's blur settings.
 */
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/time/Clock.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelFade.h"
#include "platform/ui/Text.h"
#include "publisher/TimeManager.h"
#include "publisher/UtlisManager.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr int kGiftLeast = 500;
constexpr int kGiftMost = 2000;  // inclusive
constexpr const char* kNotEnoughCash = "当前钞票不足，是否观看视频获取";

}  // namespace

void MainMenu::NoGoldVideo() {
    FadePanel(currencyShopMenu, 1.0f, kFadeSeconds);
    if (InApptx) InApptx->text = kNotEnoughCash;
}

void MainMenu::OpenVIdeoUI() {
    FadePanel(VideoSetting, 1.0f, kFadeSeconds);
    if (blur) {
        blur->alpha = 1.0f;
        // While set, the blur catches clicks meant for what lies behind it. Closing has to clear
        // it, or it would go on catching them at alpha zero.
        blur->blocksRaycasts = true;
    }
}

void MainMenu::ExitVideoUI() {
    FadePanel(VideoSetting, 0.0f, kFadeSeconds);
    if (blur) {
        blur->alpha = 0.0f;
        blur->blocksRaycasts = false;
    }
}

void MainMenu::CollectDailyReward() {
    const Ref<MainMenu> self(this);
    UtlisManager::_instance().Play_Video(
        [self] {
            if (!self) return;
            // The upper bound of an integer range is exclusive, hence the + 1 that lets 2000 come
            // up.
            if (CashAndExp* wallet = self->Wallet())
                wallet->ChangeInCashAmount(Random::Range(kGiftLeast, kGiftMost + 1));
            if (SFX::instance) SFX::instance->PlaySingleSoundClip(SURPRISE);
            if (TextPopup::instance) TextPopup::instance->GeneratePopup("68", false);
            self->ExitVideoUI();
        },
        VideoTimeType::DayGift,
        [] {
            if (SFX::instance) SFX::instance->PlaySingleSoundClip(ERROR_BTN);
        });
}

bool MainMenu::CheckIfDailyRewardIsReady() {
    const std::int64_t now = Clock::Current().NowUtcSeconds();
    const std::int64_t since = now - TimeManager::UtcSecondsOf(rewardCollectedDateTime);
    // Integer division counts whole days: one second short of kDay gives 0, exactly kDay gives 1.
    // A collection time ahead of the clock gives zero or less, so the reward is not ready.
    const bool ready = since / TimeManager::kDay > 0;
    if (rewardIndicator) rewardIndicator->SetActive(ready);
    return ready;
}

}  // namespace lk
