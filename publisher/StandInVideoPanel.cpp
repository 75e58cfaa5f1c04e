/*
 * Plays one pretend video at a time: Play stores the callback and starts the countdown, Update
 * runs it down, and both endings go through End. A stored callback is what marks a video as
 * playing.
 */
#include "publisher/StandInVideoPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace lk {

void StandInVideoPanel::Play(std::function<void(StandInVideo::Outcome)> done) {
    // A video asked for while one plays ends the first as closed: one answer per video.
    if (done_) End(StandInVideo::Outcome::Closed);
    done_ = std::move(done);
    left_ = seconds;
    gameObject().SetActive(true);
    ShowLeft();
}

void StandInVideoPanel::Close() {
    if (done_) End(StandInVideo::Outcome::Closed);
}

void StandInVideoPanel::Update() {
    if (!done_) return;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0.0f) {
        End(StandInVideo::Outcome::Completed);
        return;
    }
    ShowLeft();
}

void StandInVideoPanel::ShowLeft() {
    // Rounded up, so 0.3 seconds left still shows 1.
    if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(left_)));
}

void StandInVideoPanel::End(StandInVideo::Outcome outcome) {
    // Emptied before the call, so a callback that starts another video keeps its new state.
    auto done = std::exchange(done_, nullptr);
    gameObject().SetActive(false);
    if (done) done(outcome);
}

}  // namespace lk
