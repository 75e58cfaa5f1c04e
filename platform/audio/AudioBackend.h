#pragma once

#include <memory>

#include "platform/audio/AudioEvent.h"

namespace lk {

// The speaker. The desktop front end plays the events; headless runs and tests record them.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Handle(const AudioEvent& event) = 0;

    // The backend audio sources report to: a RecordingAudioBackend until one is set.
    static AudioBackend& Current();
    static void SetCurrent(std::shared_ptr<AudioBackend> backend);
    // Back to a fresh recording backend (program-start state).
    static void Reset();
};

}  // namespace lk
