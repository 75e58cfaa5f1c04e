/*
 * Shows a rewarded video on request and pays cash once the service reports it finished. Start adds
 * the listener and initializes the service. ShowRewardedVideo pays nothing itself: the reward
 * waits for a later notice, which the listener passes to OnFinished. OnDestroy removes the
 * listener.
 */
#include "publisher/AdManager.h"

#include "meta/CashAndExp.h"
#include "platform/host/AdvertisingService.h"
#include "platform/log/Debug.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"

namespace lk {

namespace {
void Popup(const char* text) {
    if (TextPopup::instance) TextPopup::instance->GeneratePopup(text, true);
}
}  // namespace

void AdManager::Start() {
    AdvertisingService* service = AdvertisingService::Current();
    if (!service) {
        Debug::LogWarning("AdManager: no advertising service on this platform");
        return;
    }
    // The listener holds a Ref instead of a bare this, so it can tell when the manager is gone.
    const Ref<AdManager> self(this);
    listener_ = service->AddListener([self](const AdvertisingService::Notice& notice) {
        if (!self || notice.kind != AdvertisingService::Notice::Kind::Finished) return;
        if (notice.placement != self->placement) return;
        self->OnFinished(notice.result == AdvertisingService::Result::Finished,
                         notice.result == AdvertisingService::Result::Skipped);
    });
    service->Initialize(gameId, testMode);
}

void AdManager::OnDestroy() {
    // A listener_ of 0 means Start added none.
    if (AdvertisingService* service = AdvertisingService::Current(); service && listener_ != 0)
        service->RemoveListener(listener_);
    listener_ = 0;
}

void AdManager::ShowRewardedVideo() {
    AdvertisingService* service = AdvertisingService::Current();
    if (service && service->IsReady(placement)) {
        Popup("Showing Rewarded Video, watch fully to earn Cash!");
        service->Show(placement);
    } else {
        Popup("Loading Rewarded Video, please try again!");
    }
    if (SFX::instance) SFX::instance->PlaySingleSoundClip(TWEEN_OPEN_TURRET);
}

void AdManager::OnFinished(bool finished, bool skipped) {
    // A result that is neither skipped nor finished pays nothing and shows no popup.
    if (skipped) {
        Popup("Watch ad completely to collect Reward!");
    } else if (finished) {
        if (cashAndExp) cashAndExp->ChangeInCashAmount(kReward);
        // The amount is written out in the text, so it has to change together with kReward.
        Popup("1500 Cash collected! Watch ads for more!");
    }
}

}  // namespace lk
