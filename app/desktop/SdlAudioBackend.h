#pragma once

#include <SDL_audio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "platform/audio/AudioBackend.h"

namespace lk {

// The speaker on the desktop: SDL's default output device fed by the mixer, with every clip
// made by the synthesiser the first time its name is heard. Without a device (a server, a
// test under Xvfb) it says so once in the log and stays silent; the game does not notice.
class SdlAudioBackend final : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Handle(const AudioEvent& event) override;
    bool audible() const { return device_ != 0; }

  private:
    static void Callback(void* self, Uint8* stream, int bytes);
    AudioMixer::Samples Clip(const std::string& name);

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 44100;
    bool subsystem_ = false;
    AudioMixer mixer_;
    std::map<std::string, AudioMixer::Samples> clips_;
};

}  // namespace lk
