/*
 * Shows and hides the battle HUD, passes on the effects volume and displays short tips.
 * ManageUIView switches input at once and leaves the fade and the slide to tweens. The tips share
 * one routine handle, so a new tip cancels the pending hide of the one before.
 */
#include <string>

#include "battle/GameManager.h"
#include "defences/PlayerAttack.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/SFX.h"

namespace lk {

namespace {
constexpr float kHudFadeSeconds = 0.6f;
// Height at which the icon strip is out of view; 0 is its place when shown.
constexpr float kStripHiddenY = 200.0f;
constexpr float kTipSeconds = 2.0f;
}  // namespace

// The delay holds back the tweens only. Buttons being hidden stop taking clicks immediately, even
// while they are still visible.
void GameManager::ManageUIView(bool turnOn, float delay) {
    const float alpha = turnOn ? 1.0f : 0.0f;
    for (const Ref<CanvasGroup>& ref : {pauseButtonObj, optionObj, coinObj}) {
        CanvasGroup* group = ref.get();
        if (group == nullptr) continue;
        group->interactable = turnOn;
        group->blocksRaycasts = turnOn;
        // The tween's functions run after this loop has ended, so they capture their own copy of
        // the reference and test it on each use.
        const Ref<CanvasGroup> faded = ref;
        Tween::Property(
            *group, [faded] { return faded ? faded->alpha : 0.0f; },
            [faded](float a) {
                if (faded) faded->alpha = a;
            },
            alpha, kHudFadeSeconds)
            .SetDelay(delay);
    }
    // Bound to the strip itself, so the slide just ends if the strip is gone.
    if (RectTransform* strip = stagesObj.get()) {
        const Ref<RectTransform> slid = stagesObj;
        // Runs between fixed ends, 200 to 0 or back, wherever the strip stands at the time.
        Tween::Value(*strip, turnOn ? kStripHiddenY : 0.0f, turnOn ? 0.0f : kStripHiddenY,
                     kHudFadeSeconds,
                     [slid](float y) {
                         if (slid) slid->anchoredPosition = {0.0f, y};
                     })
            .SetDelay(delay);
    }
}

void GameManager::UpdateAllAudioSources() {
    if (!SFX::instance || !SFX::instance->audioSource) {
        Debug::LogWarning("GameManager: no effects sound source to take the volume from");
        return;
    }
    const float volume = SFX::instance->audioSource->volume();
    std::vector<Ref<GameObject>> sounding;
    if (playerAttack) {
        sounding.push_back(playerAttack->bulletFire);
        sounding.push_back(playerAttack->impactParticle);
    }
    if (turretSpawn) {
        for (std::size_t i = 0; i < turretSpawn->turretControllers.size(); ++i) {
            const auto placed = turretSpawn->RecordOf(i);
            // Turret slots without a record are skipped.
            if (!placed) continue;
            sounding.push_back(placed->bulletFire);
            sounding.push_back(placed->impactParticle);
        }
    }
    sounding.push_back(ropeParticle);
    for (const Ref<GameObject>& object : sounding) {
        AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
        if (source == nullptr) {
            Debug::Log("No Audio Source");
            return;
        }
        source->SetVolume(volume);
    }
}

void GameManager::OptionsUITips(std::string_view ts) {
    // Without this, a tip shown 1.5 s after another would vanish after 0.5 s, when the older
    // routine's 2 s ran out.
    if (tipRoutine_) StopRoutine(tipRoutine_);
    if (OptoinsText) {
        OptoinsText->text = std::string(ts);
        OptoinsText->gameObject().SetActive(true);
    }
    tipRoutine_ = StartRoutine(HideTipLine());
}

Routine GameManager::HideTipLine() {
    co_await WaitForSeconds(kTipSeconds);
    if (OptoinsText) OptoinsText->gameObject().SetActive(false);
    // Clears the handle, so the next tip does not try to stop a routine that has finished.
    tipRoutine_ = {};
}

}  // namespace lk
