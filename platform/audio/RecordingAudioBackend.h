#pragma once

#include <cstddef>
#include <deque>

#include "platform/audio/AudioBackend.h"

namespace lk {

// Keeps the latest audio events so that tests (and headless runs) can see what would be heard.
// The log is bounded: a long headless run must not grow without end.
class RecordingAudioBackend final : public AudioBackend {
  public:
    static constexpr std::size_t kCapacity = 4096;

    void Handle(const AudioEvent& event) override;

    const std::deque<AudioEvent>& events() const { return events_; }
    // Every event handled, including those that fell out of the log.
    std::size_t totalCount() const { return total_; }
    std::size_t Count(AudioEvent::Kind kind) const;
    void Clear();

  private:
    std::deque<AudioEvent> events_;
    std::size_t total_ = 0;
};

}  // namespace lk
