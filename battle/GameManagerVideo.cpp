/*
 * Runs the video panel and the reward for watching. Opening it dims the screen and pauses the
 * battle; closing it reverses both through the same speed control that the HUD uses. VideoLianDown
 * hands Play_Video a callback that hides videoGame, adds cash and experience through CashAndExp,
 * and lets the counters run on from the amounts the settlement left.
 */
#include <cmath>
#include <string>

#include "battle/GameManager.h"
#include "meta/CashAndExp.h"
#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelFade.h"
#include "platform/ui/Text.h"
#include "publisher/UtlisManager.h"

namespace lk {

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kCountSeconds = 1.0f;

// The blur takes clicks only while it is visible, so the HUD behind it can be used again once the
// panel closes.
void Dim(const Ref<CanvasGroup>& blur, bool on) {
    if (!blur) return;
    blur->alpha = on ? 1.0f : 0.0f;
    blur->blocksRaycasts = on;
}

int NearestWhole(double value) {
    return static_cast<int>(std::nearbyint(value));  // an exact half goes to the even one
}

// A label counting from one whole number to another on the real clock (the results screen
// stands over a stopped game).
void CountUp(const Object& owner, const Ref<Text>& label, int from, int to) {
    if (!label) return;
    Tween::Value(owner, static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                 [label](float shown) {
                     if (label) label->text = std::to_string(NearestWhole(shown));
                 })
        .SetIgnoreTimeScale();
}

}  // namespace

void GameManager::OpenUIVideo() {
    FadePanel(VideoMenu, 1.0f, kFadeSeconds);
    Dim(blur, true);
    PauseGame();
}

void GameManager::ExitUIVideo() {
    FadePanel(VideoMenu, 0.0f, kFadeSeconds);
    Dim(blur, false);
    // From the pause set by OpenUIVideo this resumes at x1. Called while the game is running, it
    // would raise the speed instead, so the two belong in pairs.
    PlayOrSpeedUpGame();
    UpdateAllAudioSources();
}

void GameManager::VideoLianDown() {
    // The callback may run after the battle is gone. It holds a Ref and, when that is empty, does
    // nothing, the reward included.
    const Ref<GameManager> self(this);
    UtlisManager::_instance().Play_Video([self] {
        if (!self) return;
        GameManager& director = *self;
        if (director.videoGame) director.videoGame->SetActive(false);
        const double m =
            1.0 + ModeDetails::difficultySelected * 0.5 + ModeDetails::currentCardOpen * 0.25;
        CashAndExp::AddCashAndEXP(false, NearestWhole(m * director.CashGained),
                                  NearestWhole(m * director.EXPGained));
        CountUp(director, director.cashText, director.CashGained, 2 * director.CashGained);
        CountUp(director, director.expText, director.EXPGained, 2 * director.EXPGained);
    });
}

}  // namespace lk
