#pragma once

#include <memory>

#include "platform/input/InputSource.h"

namespace lk {

// Two sources on one screen: a bot's touches and the player's (a window where the bot plays
// but the player still pauses, changes speed, presses the results buttons). Whichever source
// touches the screen first keeps it until all its fingers are up; the other's touches in the
// meantime are dropped, so one finger never jumps between them. Keys and mouse buttons of both
// count; the mouse position is the player's.
class MergedInputSource : public InputSource {
  public:
    MergedInputSource(std::unique_ptr<InputSource> bot, std::unique_ptr<InputSource> player)
        : bot_(std::move(bot)), player_(std::move(player)) {}

    void Poll(InputFrame& frame) override;

  private:
    enum class Owner { None, Bot, Player };

    std::unique_ptr<InputSource> bot_;
    std::unique_ptr<InputSource> player_;
    Owner owner_ = Owner::None;
};

}  // namespace lk
