/*
 * Holds the one backend that receives audio events, in a slot that is never null. Replacing it may
 * destroy the old one, so do not keep a reference from Current across SetCurrent or Reset.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/RecordingAudioBackend.h"

namespace lk {

namespace {
std::shared_ptr<AudioBackend>& CurrentSlot() {
    static std::shared_ptr<AudioBackend> current = std::make_shared<RecordingAudioBackend>();
    return current;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *CurrentSlot();
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
    CurrentSlot() = backend ? std::move(backend) : std::make_shared<RecordingAudioBackend>();
}

void AudioBackend::Reset() {
    CurrentSlot() = std::make_shared<RecordingAudioBackend>();
}

}  // namespace lk
