#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "publisher/StandInVideo.h"

namespace lk {

class Text;

// The stand-in host's video in the window: a full-screen panel counting down on the real clock
// (the game may stand still under it), with a close button. Running to the end completes the
// video; closing it early does not.
class StandInVideoPanel : public Behaviour<StandInVideoPanel> {
  public:
    float seconds = 5.0f;
    Ref<Text> countdown;

    void Play(std::function<void(StandInVideo::Outcome)> done);
    // The close button.
    void Close();
    void Update() override;

    bool playing() const { return static_cast<bool>(done_); }

  private:
    void End(StandInVideo::Outcome outcome);
    void ShowLeft();

    float left_ = 0.0f;
    std::function<void(StandInVideo::Outcome)> done_;
};

}  // namespace lk
