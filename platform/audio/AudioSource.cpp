/*
 * Keeps a model of which voices still sound and passes the source's commands to the backend as
 * events. The model has its own clock: Advance counts the clip up and the one-shots down, and a
 * voice that runs out ends without an event. Pausing freezes that clock for the clip and the
 * one-shots alike.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace lk {

void AudioSource::SetVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so going from 1 to 3 sends nothing.
    if (clamped == volume_) return;
    volume_ = clamped;
    // A silent source only stores the value, which the next Play or PlayOneShot reads. While
    // muted, the event carries 0.
    if (AnyVoice()) Report(AudioEvent::Kind::Volume, {}, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (AnyVoice()) Report(AudioEvent::Kind::Volume, {}, EffectiveVolume());
}

void AudioSource::Play() {
    if (!clip) return;
    if (state_.clipPlaying) Report(AudioEvent::Kind::Stop);
    state_.clipPlaying = true;
    state_.paused = false;
    state_.time = 0.0f;
    Report(AudioEvent::Kind::Play, clip.name, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
    // Taken before the reset, after which AnyVoice is false and the Stop event would be lost.
    const bool wasSounding = AnyVoice();
    state_.clipPlaying = false;
    state_.paused = false;
    state_.time = 0.0f;
    state_.oneShotsLeft.clear();
    if (wasSounding) Report(AudioEvent::Kind::Stop);
}

void AudioSource::Pause() {
    if (state_.paused || !AnyVoice()) return;
    state_.paused = true;
    Report(AudioEvent::Kind::Pause);
}

void AudioSource::UnPause() {
    if (!state_.paused) return;
    state_.paused = false;
    Report(AudioEvent::Kind::UnPause);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("PlayOneShot on '" + name() + "' was given no clip");
        return;
    }
    // Only the length is kept, so one-shots can overlap and leave the clip's time alone.
    state_.oneShotsLeft.push_back(oneShot.length);
    Report(AudioEvent::Kind::PlayOneShot, oneShot.name, EffectiveVolume() * volumeScale);
}

bool AudioSource::isPlaying() const {
    return AnyVoice() && !state_.paused;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime);
}

void AudioSource::Advance(float seconds) {
    if (state_.paused || seconds <= 0.0f) return;
    if (state_.clipPlaying) {
        state_.time += seconds;
        if (state_.time >= clip.length) {
            // The remainder keeps the overshoot: a 2 second loop that reaches 2.5 goes on from
            // 0.5, not from 0.
            if (loop) {
                // A looping clip of unknown length (0) simply keeps playing.
                state_.time = clip.length > 0.0f ? std::fmod(state_.time, clip.length) : 0.0f;
            } else {
                state_.clipPlaying = false;
                state_.time = 0.0f;
            }
        }
    }
    for (float& left : state_.oneShotsLeft)
        left -= seconds;
    std::erase_if(state_.oneShotsLeft, [](float left) { return left <= 0.0f; });
}

void AudioSource::Report(AudioEvent::Kind kind, const std::string& clipName, float volume,
                         bool looping) const {
    AudioBackend::Current().Handle(AudioEvent{kind, GetInstanceID(), clipName, volume, looping});
}

}  // namespace lk
