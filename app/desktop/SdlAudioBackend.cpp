/*
 * Opens SDL's audio output, keeps the samples made for each clip name and passes audio events to
 * the mixer. Events come in through Handle on the caller's thread while SDL pulls samples through
 * Callback on its own thread, so mixer_ is shared and Handle touches it only under the device
 * lock. clips_ needs no such lock because Callback does not use it. If either start-up step fails,
 * device_ stays 0 and Handle drops every event.
 */
#include "app/desktop/SdlAudioBackend.h"

#include <SDL.h>

#include "app/desktop/SoundSynth.h"
#include "platform/log/Debug.h"

namespace lk {

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: SDL audio did not start (") + SDL_GetError() +
                          "); playing on silently");
        return;
    }
    // Set before the device is opened, so the destructor also shuts the subsystem down when
    // opening fails.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request, so Callback can count on mono floats; clips are
    // then made at the rate the device really got.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Debug::LogWarning(std::string("No sound: no audio device could be opened (") +
                          SDL_GetError() + "); playing on silently");
        return;
    }
    sampleRate_ = have.freq;
    // The music is long to make: made now, not when the battle first asks for it.
    Clip("music");
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device ends the callbacks before mixer_ is destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer::Samples SdlAudioBackend::Clip(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second;
    auto made = std::make_shared<const std::vector<float>>(SoundSynth::Make(name, sampleRate_));
    clips_.emplace(name, made);
    return made;
}

void SdlAudioBackend::Handle(const AudioEvent& event) {
    if (device_ == 0) return;
    const bool starts =
        event.kind == AudioEvent::Kind::Play || event.kind == AudioEvent::Kind::PlayOneShot;
    // Made outside the lock: the device thread must never wait for the synthesiser.
    AudioMixer::Samples clip = starts ? Clip(event.clip) : nullptr;
    SDL_LockAudioDevice(device_);
    mixer_.Handle(event, std::move(clip));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
    // SDL holds the device lock during this call, which keeps Handle out of mixer_ meanwhile.
    backend.mixer_.Mix({reinterpret_cast<float*>(stream), count});
}

}  // namespace lk
