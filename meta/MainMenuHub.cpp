/*
 * Runs the lobby's settings and shop panels and its sliding strip of tips. Each panel has an open
 * flag, and both share one blur layer that dims the screen and catches taps. A routine presses the
 * next button after each full wait while the lobby is fully visible. A move in either direction
 * restarts that routine, then steps infoBar and slides the strip to match, so index and strip
 * position have to change together.
 */
#include <string>

#include "meta/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/PanelFade.h"
#include "platform/ui/Text.h"
#include "publisher/HeaiUI.h"
#include "services/SFX.h"

namespace lk {

namespace {

constexpr float kPanelFadeSeconds = 0.3f;
constexpr float kCarouselWaitSeconds = 10.0f;
constexpr float kCarouselSlideSeconds = 0.5f;
constexpr const char* kCurrencyOffer = "是否观看广告获取1500钞票";

// Taps are blocked only at a target of exactly 1, so callers pass 0 or 1 and nothing between.
void SetDimming(const Ref<CanvasGroup>& blur, float target) {
    if (!blur) return;
    blur->alpha = target;
    blur->blocksRaycasts = target == 1.0f;
}

void PlayPanelSound() {
    if (SFX::instance) SFX::instance->PlaySoundClip(0);
}

Routine CarouselLoop(Ref<MainMenu> menu) {
    for (;;) {
        co_await WaitForSeconds(kCarouselWaitSeconds);
        // The menu may have been destroyed during the wait, so it is tested before anything on it
        // is read.
        if (!menu) co_return;
        // Another screen over the lobby: the tips stay where the player left them.
        if (!menu->lobby || menu->lobby->alpha != 1.0f) continue;
        if (menu->nextButton) menu->nextButton->onClick.Invoke();
    }
}

}  // namespace

void MainMenu::SettingsMenuToggle() {
    // The blur belongs to the shop while that is open, so the settings leave it alone.
    if (currencyShopOpen) return;
    const float target = menuOpen ? 0.0f : 1.0f;
    FadePanel(settingsMenu, target, kPanelFadeSeconds);
    SetDimming(blur, target);
    PlayPanelSound();
    menuOpen = !menuOpen;
}

void MainMenu::CurrencyShopToggle() {
    if (currencyShopOpen) {
        FadePanel(currencyShopMenu, 0.0f, kPanelFadeSeconds);
        SetDimming(blur, 0.0f);
    } else {
        if (InApptx) InApptx->text = kCurrencyOffer;
        FadePanel(currencyShopMenu, 1.0f, kPanelFadeSeconds);
        SetDimming(blur, 1.0f);
    }
    PlayPanelSound();
    currencyShopOpen = !currencyShopOpen;
}

// Closes whatever the flag says, so a second call leaves the shop closed where the toggle would
// reopen it.
void MainMenu::CurrencyShopToggleExit() {
    FadePanel(currencyShopMenu, 0.0f, kPanelFadeSeconds);
    SetDimming(blur, 0.0f);
    PlayPanelSound();
    currencyShopOpen = false;
}

void MainMenu::StartSelectorCoroutine() {
    selectorCoroutine = StartRoutine(CarouselLoop(Ref<MainMenu>(this)));
}

// With temp the loop is replaced by a fresh one, otherwise it just ends. If none was started,
// neither happens.
void MainMenu::StopSelectorCoroutine(bool temp) {
    if (!selectorCoroutine) return;
    StopRoutine(selectorCoroutine);
    // The wait of the new routine starts again from the full ten seconds.
    if (temp) StartSelectorCoroutine();
}

void MainMenu::SelectorMoveRight() {
    // Any running tween blocks the move, not just the strip's own, so x is read while the strip is
    // at rest.
    if (Tween::IsAnyRunning() || !infoBar || !selectorSlider) return;
    StopSelectorCoroutine(true);
    const float x = selectorSlider->anchoredPosition.x;
    infoBar->ForwardClick();
    const float pages = static_cast<float>(infoBar->itemList.size());
    if (infoBar->index != 0) {
        SlideStrip(x, x - kCarouselPageWidth);
    } else {
        // Past the last page the first one comes in from the right.
        SlideStrip(x + kCarouselPageWidth * pages, x + kCarouselPageWidth * (pages - 1.0f));
    }
}

void MainMenu::SelectorMoveLeft() {
    if (Tween::IsAnyRunning() || !infoBar || !selectorSlider) return;
    StopSelectorCoroutine(true);
    const float x = selectorSlider->anchoredPosition.x;
    infoBar->PreviousClick();
    const int count = static_cast<int>(infoBar->itemList.size());
    const float pages = static_cast<float>(count);
    // The mirror of the wrap to the right. With three pages of width w and the first at x = 0, the
    // strip jumps to -3w and slides to -2w, where the last page rests.
    if (infoBar->index == count - 1) {
        SlideStrip(x - kCarouselPageWidth * pages, x - kCarouselPageWidth * (pages - 1.0f));
    } else {
        SlideStrip(x, x + kCarouselPageWidth);
    }
}

void MainMenu::SlideStrip(float from, float to) {
    RectTransform& strip = *selectorSlider;
    // Set at once, so the jump of a wrap is done before the slide begins. Callers have already
    // checked that selectorSlider exists.
    strip.anchoredPosition.x = from;
    RectTransform* moved = &strip;  // the tween ends with the strip it belongs to
    Tween::Value(strip, from, to, kCarouselSlideSeconds,
                 [moved](float x) { moved->anchoredPosition.x = x; });
}

void MainMenu::YinshiBtn(int num) {
    if (!HeaiUI::instance) {
        Debug::LogWarning("MainMenu: no compliance screen for button " + std::to_string(num));
        return;
    }
    HeaiUI::instance->PrivacyBtnInfo(num);
}

}  // namespace lk
