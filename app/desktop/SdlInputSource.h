#pragma once

#include <SDL_events.h>

#include <memory>

#include "app/desktop/DesktopInput.h"
#include "platform/input/InputSource.h"

namespace lk {

// The desktop's input source. The window loop hands every SDL event to Route between frames;
// the engine's poll at the start of the frame then reads what they added up to.
class SdlInputSource : public InputSource {
  public:
    explicit SdlInputSource(std::shared_ptr<DesktopInput> input) : input_(std::move(input)) {}

    void Poll(InputFrame& frame) override { input_->Fill(frame); }

    // windowWidth and windowHeight in the same pixels as the mouse events.
    static void Route(const SDL_Event& event, DesktopInput& input, int windowWidth,
                      int windowHeight);

  private:
    std::shared_ptr<DesktopInput> input_;
};

}  // namespace lk
