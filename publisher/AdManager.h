#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class CashAndExp;

// The menu's offer that goes to the advertising service directly rather than through the host:
// a rewarded video for 1500 cash.
class AdManager : public Behaviour<AdManager> {
  public:
    static constexpr int kReward = 1500;

    std::string gameId;  // the advertising service's game identifier (a setting)
    std::string placement = "rewardedVideo";
    bool testMode = false;
    Ref<CashAndExp> cashAndExp;

    void Start() override;
    void OnDestroy() override;

    void ShowRewardedVideo();

  private:
    void OnFinished(bool finished, bool skipped);

    int listener_ = 0;
};

}  // namespace lk
