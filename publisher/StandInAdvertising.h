#pragma once

#include "platform/host/AdvertisingService.h"

namespace lk {

// The desktop's stand-in advertising service: ready a while after it was initialised (on the
// real clock), and ending each video as StandInVideo says.
class StandInAdvertising : public AdvertisingService {
  public:
    explicit StandInAdvertising(float readySeconds) : readySeconds_(readySeconds) {}

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement) override;

  private:
    float readySeconds_;
    bool initialized_ = false;
    double initializedAt_ = 0.0;
};

}  // namespace lk
