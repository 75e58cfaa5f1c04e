/*
 * Logs events in a bounded queue; Count sees only what is still queued, while the total keeps
 * running.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace lk {

void RecordingAudioBackend::Handle(const AudioEvent& event) {
    // Room is made before the push: event 4097 drops the first, and total_ reads 4097.
    if (events_.size() == kCapacity) events_.pop_front();
    events_.push_back(event);
    ++total_;
}

std::size_t RecordingAudioBackend::Count(AudioEvent::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        events_.begin(), events_.end(), [kind](const AudioEvent& e) { return e.kind == kind; }));
}

void RecordingAudioBackend::Clear() {
    events_.clear();
    total_ = 0;
}

}  // namespace lk
