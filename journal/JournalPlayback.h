#pragma once

#include <memory>
#include <optional>

#include "journal/Journal.h"
#include "journal/JournalFrame.h"
#include "platform/input/InputSource.h"

namespace lk {

// Plays a journal's frames back, one per engine frame: the driver takes each frame's time
// step, time scale and presses from Begin, and the source that Source makes hands the engine
// the frame's input. Once the journal is over, the follower source (a bot's, the player's, or
// none) is what the engine reads; while it lasts, the follower is polled and its frames
// dropped, so a bot that watched the replay has played its own touches in step.
//   auto playback = std::make_shared<JournalPlayback>(journal);
//   Input::SetSource(JournalPlayback::Source(playback, std::move(bot)));
//   while (auto frame = playback->Begin()) { press frame->presses; engine.Tick(frame->deltaTime); }
class JournalPlayback {
  public:
    explicit JournalPlayback(std::shared_ptr<const Journal> journal);

    // The next frame to run, or nothing once every frame of the journal has run.
    std::optional<JournalFrame> Begin();
    // The frame Begin handed out last, while the journal lasts.
    const JournalFrame* current() const { return current_ ? &*current_ : nullptr; }
    bool over() const { return next_ > journal_->lastFrame; }
    int framesPlayed() const { return next_; }
    const Journal& journal() const { return *journal_; }

    static std::unique_ptr<InputSource> Source(std::shared_ptr<JournalPlayback> playback,
                                               std::unique_ptr<InputSource> follower);

  private:
    std::shared_ptr<const Journal> journal_;
    std::size_t line_ = 0;
    int next_ = 0;
    std::optional<JournalFrame> current_;
};

}  // namespace lk
