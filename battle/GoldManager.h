#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class RectTransform;
class Text;

// The gold of the running battle: pays for turrets, upgrades and ropes, earned by kills. It
// starts from the card's amount, animates the on-screen counter on every change and tells every
// placed turret that the amount changed. Never saved.
class GoldManager : public Behaviour<GoldManager> {
  public:
    using UpgradeReady = std::function<void()>;

    // Callbacks raised after every change of the gold, in the order they were added. Each is
    // added on behalf of a subscriber object: a subscriber that is gone is skipped, and
    // removing takes out that subscriber's callback again.
    class UpgradeReadyEvent {
      public:
        void Add(const Object& subscriber, UpgradeReady callback);
        // Takes out the subscriber's most recently added callback; nothing when it has none.
        void Remove(const Object& subscriber);
        // Subscribers that add or remove during the raise take effect from the next raise.
        void Raise();
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        void Clear() { entries_.clear(); }

      private:
        struct Entry {
            std::weak_ptr<detail::ObjectLife> subscriber;
            const Object* key = nullptr;  // identity only, never dereferenced
            UpgradeReady callback;
        };
        std::vector<Entry> entries_;
    };

    static constexpr float kCounterSeconds = 0.3f;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr float kPulseScale = 1.25f;

    static inline Ref<GoldManager> instance;
    static inline UpgradeReadyEvent upgradeReadyEvent;

    // The current gold; no bound is enforced here: callers check affordability first.
    int GoldCount() const { return goldCount_; }
    void GoldCount(int value) { goldCount_ = value; }

    std::vector<int> startGoldCount;  // scene: starting gold per card (battle.json)
    Ref<Text> goldCountText;          // scene: the on-screen counter
    Ref<RectTransform> goldCountRT;   // taken from goldCountText at start; pulses
    int VideoNum = 5;                 // uses left of the in-battle video gold offer

    void Awake() override;
    void Start() override;

    // Adds amount (negative to spend), animates the counter and raises upgradeReadyEvent.
    void UpdateGoldCount(int amount);
    // The video panel's offer: 100 gold for a video, a few times a battle (GoldManagerVideo.cpp).
    void VideoAddGold();

    static void ResetStatics();

  private:
    int goldCount_ = 0;
};

}  // namespace lk
