/*
 * Feeds a recorded journal back to the engine one frame at a time. Begin picks the current frame
 * and moves on, and the input source, which shares the playback object, hands that same frame to
 * the engine when polled; so Begin must run before each engine frame. Once Begin returns nothing,
 * there is no current frame and polling passes to the follower.
 */
#include "journal/JournalPlayback.h"

#include "platform/camera/Screen.h"

namespace lk {

namespace {

class ReplayInputSource : public InputSource {
  public:
    ReplayInputSource(std::shared_ptr<JournalPlayback> playback,
                      std::unique_ptr<InputSource> follower)
        : playback_(std::move(playback)), follower_(std::move(follower)) {}

    void Poll(InputFrame& frame) override {
        const JournalFrame* played = playback_->current();
        if (played == nullptr) {
            if (follower_) follower_->Poll(frame);
            return;
        }
        if (follower_) {
            InputFrame dropped;
            follower_->Poll(dropped);
        }
        // Frames carry the mouse only when it changed, so the last one is kept and given out on
        // each poll.
        if (played->mouse) mouse_ = *played->mouse;
        // Every frame: a window of another size sets its own before each frame, and taps
        // land by the journal's.
        if (played->screen) screen_ = *played->screen;
        if (screen_) {
            Screen::width = (*screen_)[0];
            Screen::height = (*screen_)[1];
        }
        frame.contacts = played->contacts;
        frame.keysHeld = played->keys;
        frame.mousePosition = mouse_.position;
        for (std::size_t i = 0; i < 3; ++i)
            frame.mouseButtons[i] = mouse_.buttons[i];
    }

  private:
    std::shared_ptr<JournalPlayback> playback_;
    std::unique_ptr<InputSource> follower_;
    JournalFrame::Mouse mouse_;
    std::optional<std::array<int, 2>> screen_;
};

}  // namespace

JournalPlayback::JournalPlayback(std::shared_ptr<const Journal> journal)
    : journal_(std::move(journal)) {}

std::optional<JournalFrame> JournalPlayback::Begin() {
    current_.reset();
    if (over()) return std::nullopt;
    const auto& frames = journal_->frames;
    // Frames without a line are made up from the header: with lines for 0 and 3, frames 1 and 2
    // get its frame time and no input. The lines must be in rising order, since line_ waits for
    // its number to come up.
    if (line_ < frames.size() && frames[line_].frame == next_) {
        current_ = frames[line_++];
    } else {
        current_.emplace();
        current_->frame = next_;
        current_->deltaTime = journal_->header.frameTime;
    }
    ++next_;
    return current_;
}

std::unique_ptr<InputSource> JournalPlayback::Source(std::shared_ptr<JournalPlayback> playback,
                                                     std::unique_ptr<InputSource> follower) {
    return std::make_unique<ReplayInputSource>(std::move(playback), std::move(follower));
}

}  // namespace lk
