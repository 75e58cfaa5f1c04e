/*
 * Holds the running battle's gold and passes on each change made through UpdateGoldCount: the
 * total moves at once, the label and pulse follow as tweens, and the subscribers are called last.
 * Start pays the opening amount through the same path, so turrets that have already subscribed
 * hear of it. The instance and the subscriber list are static and stay until ResetStatics clears
 * them.
 */
#include "battle/GoldManager.h"

#include <algorithm>
#include <string>

#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Text.h"

namespace lk {

void GoldManager::UpgradeReadyEvent::Add(const Object& subscriber, UpgradeReady callback) {
    entries_.push_back({subscriber.life(), &subscriber, std::move(callback)});
}

void GoldManager::UpgradeReadyEvent::Remove(const Object& subscriber) {
    // Walks backwards to meet the newest entry first. A reverse iterator's base() is one element
    // further on, hence the std::next before erasing.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->key == &subscriber) {
            entries_.erase(std::next(it).base());
            return;
        }
    }
}

void GoldManager::UpgradeReadyEvent::Raise() {
    // Gone subscribers leave for good; a callback may subscribe or unsubscribe while we raise.
    std::erase_if(entries_, [](const Entry& e) {
        const auto life = e.subscriber.lock();
        return !life || !life->object;
    });
    const std::vector<Entry> raised = entries_;
    for (const Entry& entry : raised) {
        // Checked again because an earlier callback in this round may have ended this subscriber.
        const auto life = entry.subscriber.lock();
        if (life && life->object && entry.callback) entry.callback();
    }
}

void GoldManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void GoldManager::Start() {
    VideoNum = 5;
    if (goldCountText) goldCountRT = goldCountText->gameObject().rectTransform();
    Debug::Log("开始游戏");
    const int card = ModeDetails::currentCardOpen;
    // With three amounts, cards 0 to 2 are valid. Any other card still goes through
    // UpdateGoldCount, so the label is drawn and the subscribers are called.
    if (card < 0 || card >= static_cast<int>(startGoldCount.size())) {
        Debug::LogError("GoldManager: no starting gold for card " + std::to_string(card) +
                        "; the battle starts with none");
        UpdateGoldCount(0);
        return;
    }
    UpdateGoldCount(startGoldCount[static_cast<std::size_t>(card)]);
}

void GoldManager::UpdateGoldCount(int amount) {
    const int from = goldCount_;
    // Spending 30 of 100 stores 70 here, while the label takes 0.3 seconds to count down.
    goldCount_ = from + amount;
    const Ref<Text> label = goldCountText;
    Tween::Value(*this, static_cast<float>(from), static_cast<float>(from + amount),
                 kCounterSeconds,
                 [label](float value) {
                     if (label) label->text = std::to_string(Mathf::RoundToInt(value));
                 })
        .SetEase(Ease::Linear);
    if (RectTransform* rect = goldCountRT.get()) {
        // The completion runs after the first tween, when the counter may be gone, so it holds a
        // Ref and checks it.
        const Ref<RectTransform> pulsed = rect;
        Tween::Scale(*rect, Vector3::one() * kPulseScale, kPulseSeconds).OnComplete([pulsed] {
            if (pulsed) Tween::Scale(*pulsed, Vector3::one(), kPulseSeconds);
        });
    }
    upgradeReadyEvent.Raise();
}

void GoldManager::ResetStatics() {
    instance.Reset();
    upgradeReadyEvent.Clear();
}

}  // namespace lk
